import { Clipboard, Inbox, Search } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { ProgressRing } from '../../kit/ProgressRing';
import { RailCard, RailRow } from '../../kit/RailCard';
import type { ClipboardScreenProps } from '../../tools/mainScreens';
import { isMonoKind, kindFilters } from './classify';
import {
  contentMix,
  filterRecords,
  formatUsage,
  formatWeekChars,
  peakDay,
  roomLeft,
  todayCount,
  usageBytes,
  usedPercent,
  weekChars,
  withKinds,
  type KindedItem,
} from './figures';
import { KindDot } from './KindDot';
import { filterLabel, kindLabel } from './labels';
import { singleLine } from './textForms';
import { formatShortTime } from './timeForms';
import { historyCapacity, type ClipItem, type KindFilter } from './types';
import { useWindowedRows } from './windowedRows';
import './clipboard.css';


const recentCount = 3;
const recentChars = 48;
/** A row never shows more of its line than this; the style sheet ends it with an ellipsis. */
export const rowChars = 240;
/** The height of a sheet row in the style sheet. */
const sheetRowHeight = 36;

export interface FilterBarProps {
  filters: readonly KindFilter[];
  chosen: KindFilter;
  onChoose: (filter: KindFilter) => void;
}

export function FilterBar({ filters, chosen, onChoose }: FilterBarProps) {
  return (
    <div className="clip-filters">
      {filters.map((filter) => (
        <button
          type="button"
          key={filter}
          className={joinClasses('clip-filter', filter === chosen && 'is-current')}
          aria-pressed={filter === chosen}
          onClick={() => onChoose(filter)}
        >
          {filterLabel(filter)}
        </button>
      ))}
    </div>
  );
}

function RecentStrip({ shown, hasRecords, onOpen, now }: { shown: readonly KindedItem[]; hasRecords: boolean; onOpen: (item: ClipItem) => void; now: number }) {
  const { t } = useLang();
  return (
    <section className="clip-recent" aria-label={t('shell.aria.recent')}>
      {shown.length === 0 ? (
        <div className="clip-recent-empty">
          <Inbox size={18} aria-hidden="true" />
          <span>{hasRecords ? t('shell.clip.typeEmpty') : t('shell.clip.recentEmpty')}</span>
        </div>
      ) : (
        shown.map(({ item, kind }, index) => {
          const line = singleLine(item.text);
          return (
            <button type="button" className="clip-recent-card" key={`${item.ts}-${index}`} title={line} onClick={() => onOpen(item)}>
              <span className="clip-recent-meta">
                <KindDot kind={kind} />
                <span className="clip-recent-kind">{kindLabel(kind)}</span>
                <span className="clip-recent-time">{formatShortTime(item.ts, now)}</span>
              </span>
              <span className={joinClasses('clip-recent-text', isMonoKind(kind) && 'mono')}>
                {line === '' ? t('shell.common.blank') : line.slice(0, recentChars)}
              </span>
            </button>
          );
        })
      )}
    </section>
  );
}

function EmptyRows({ hasRecords, enabled, onEnable }: { hasRecords: boolean; enabled: boolean; onEnable?: () => void }) {
  const { t } = useLang();
  if (hasRecords) {
    return (
      <div className="empty-state clip-empty">
        <Search size={26} strokeWidth={1.6} aria-hidden="true" />
        <div className="empty-state-title">{t('shell.clip.noMatch')}</div>
      </div>
    );
  }
  return (
    <div className="empty-state clip-empty">
      <Clipboard size={26} strokeWidth={1.6} aria-hidden="true" />
      <div className="empty-state-title">{enabled ? t('shell.clip.empty') : t('shell.clip.pausedEmpty')}</div>
      {/* Offered only while recording is off: while it is on there is nothing to start. */}
      {onEnable && !enabled ? (
        <button type="button" className="clip-primary-btn" onClick={onEnable}>
          {t('shell.clip.enable')}
        </button>
      ) : null}
    </div>
  );
}

function RecordRow({ record, onOpen, now }: { record: KindedItem; onOpen: (item: ClipItem) => void; now: number }) {
  const { t } = useLang();
  const { item, kind } = record;
  const line = singleLine(item.text, rowChars);
  return (
    <button type="button" className="clip-row clip-row-sheet" title={t('shell.clip.viewDetail')} onClick={() => onOpen(item)}>
      <KindDot kind={kind} />
      <span className={joinClasses('clip-row-text', isMonoKind(kind) && 'mono')}>{line === '' ? t('shell.common.blank') : line}</span>
      <span className="clip-row-kind">{kindLabel(kind)}</span>
      <span className="clip-row-num">{item.text.length}</span>
      <span className="clip-row-time">{formatShortTime(item.ts, now)}</span>
    </button>
  );
}

/** The sheet's rows: only those near the viewport are drawn, so long texts cost little. */
function SheetRows({ shown, onOpen, now }: { shown: readonly KindedItem[]; onOpen: (item: ClipItem) => void; now: number }) {
  const rows = useWindowedRows<HTMLDivElement>(shown.length, sheetRowHeight);
  return (
    <div className="clip-rows" ref={rows.ref} style={rows.style}>
      {shown.slice(rows.first, rows.last).map((record, offset) => {
        const index = rows.first + offset;
        return <RecordRow key={`${record.item.ts}-${index}`} record={record} onOpen={onOpen} now={now} />;
      })}
    </div>
  );
}

const gaugeStops = [
  [0, '#6c9cff'],
  [55, '#2f6bf0'],
  [100, '#2dd4bf'],
] as const;

function CapacityGauge({ percent, count }: { percent: number; count: number }) {
  const { t } = useLang();
  return (
    <ProgressRing fraction={percent / 100} stops={gaugeStops} className="clip-gauge">
      <strong>{count}</strong>
      <span>{t('shell.clip.usedPct', { pct: percent })}</span>
    </ProgressRing>
  );
}

function Figure({ value, label }: { value: string | number; label: string }) {
  return (
    <div className="clip-figure">
      <strong>{value}</strong>
      <span>{label}</span>
    </div>
  );
}

function OverviewRail({ records, now }: { records: readonly KindedItem[]; now: number }) {
  const { t } = useLang();
  const items = records.map((record) => record.item);
  const mix = contentMix(records);
  return (
    <aside className="split-rail" aria-label={t('shell.aria.recordsOverview')}>
      <RailCard title={t('shell.clip.limitTitle')} aside={t('shell.clip.limitCount', { n: historyCapacity })}>
        <CapacityGauge percent={usedPercent(items.length)} count={items.length} />
        <p className="clip-room">
          {t('shell.clip.roomLead')} <strong>{roomLeft(items.length)}</strong> {t('shell.clip.roomTail')}
        </p>
        <div className="clip-figures">
          <Figure value={todayCount(items, now)} label={t('shell.clip.todayNew')} />
          <Figure value={formatWeekChars(weekChars(items, now))} label={t('shell.clip.weekChars')} />
          <Figure value={peakDay(items, now)} label={t('shell.clip.peakDay')} />
        </div>
      </RailCard>
      <RailCard title={t('shell.clip.mixTitle')} aside={t('shell.clip.mixBy')}>
        {mix.length === 0 ? (
          <p className="rail-note">{t('shell.clip.noRecords')}</p>
        ) : (
          <div className="clip-mix">
            {mix.map((row) => (
              <div className="clip-mix-row" key={row.kind}>
                <span className="clip-kind-dot" style={{ background: row.color }} aria-hidden="true" />
                <span className="clip-mix-label">{kindLabel(row.kind)}</span>
                <span className="clip-mix-bar" aria-hidden="true">
                  <span style={{ width: `${row.percent}%`, background: row.color }} />
                </span>
                <span className="clip-mix-count">{row.count}</span>
              </div>
            ))}
          </div>
        )}
      </RailCard>
      <RailCard title={t('shell.clip.statusTitle')} aside={t('shell.clip.offline')}>
        <RailRow label={t('shell.clip.watchMode')} value={t('shell.clip.watchValue')} />
        <RailRow label={t('shell.clip.writeTo')} value={<span className="mono">tavrin-data</span>} />
        <RailRow label={t('shell.clip.network')} value={t('shell.clip.noNetwork')} ok />
        <RailRow label={t('shell.clip.passwords')} value={t('shell.clip.skipped')} />
      </RailCard>
    </aside>
  );
}

/** The main window's clipboard screen: the newest records, the filtered list and an overview rail. */
export function ClipboardScreen({ items, query, onOpen, enabled = true, onEnable }: ClipboardScreenProps) {
  const { t } = useLang();
  const [filter, setFilter] = useState<KindFilter>('all');
  const records = useMemo(() => withKinds(items), [items]);
  const shown = useMemo(() => filterRecords(records, filter, query), [records, filter, query]);
  // A pass over every character of the history: once per list, not on every keystroke.
  const usage = useMemo(() => usageBytes(items), [items]);
  const now = Date.now();
  const hasRecords = items.length > 0;

  return (
    <div className="split-page clip-page">
      <div className="split-main">
        <RecentStrip shown={shown.slice(0, recentCount)} hasRecords={hasRecords} onOpen={onOpen} now={now} />
        <section className="clip-sheet" aria-label={t('shell.aria.allRecords')}>
          <div className="clip-sheet-bar">
            <FilterBar filters={kindFilters} chosen={filter} onChoose={setFilter} />
            <span className="clip-sheet-count">{t('shell.clip.capacity', { n: shown.length, max: historyCapacity })}</span>
          </div>
          <div className="clip-row clip-row-sheet clip-row-head" aria-hidden="true">
            <span />
            <span>{t('shell.item.thContent')}</span>
            <span>{t('shell.item.thType')}</span>
            <span className="clip-row-num">{t('shell.item.thChars')}</span>
            <span className="clip-row-time">{t('shell.item.thTime')}</span>
          </div>
          {shown.length === 0 ? (
            <EmptyRows hasRecords={hasRecords} enabled={enabled} onEnable={onEnable} />
          ) : (
            <SheetRows shown={shown} onOpen={onOpen} now={now} />
          )}
          <footer className="clip-sheet-foot">
            <span>
              {t('shell.clip.totalLead')} <strong>{items.length}</strong> {t('shell.clip.totalTail')}
            </span>
            <span>
              {t('shell.clip.todayLead')} <strong>{todayCount(items, now)}</strong> {t('shell.clip.todayTail')}
            </span>
            <span>{t('shell.clip.usage', { size: formatUsage(usage) })}</span>
            <span className="clip-foot-right">
              <span className={joinClasses('dot', enabled ? 'is-accent' : 'is-danger')} aria-hidden="true" />
              <span>{enabled ? t('shell.clip.recording') : t('shell.clip.paused')}</span>
              <span className="clip-kbd">{t('shell.clip.searchHint')}</span>
            </span>
          </footer>
        </section>
      </div>
      <OverviewRail records={records} now={now} />
    </div>
  );
}
