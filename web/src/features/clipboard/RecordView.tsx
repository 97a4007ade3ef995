import { useMemo, useState } from 'react';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { joinClasses } from '../../kit/joinClasses';
import type { RecordViewProps } from '../../tools/mainScreens';
import { classifyText, isMonoKind, kindFilters } from './classify';
import { rowChars, FilterBar } from './ClipboardScreen';
import { CopyMorphButton } from './CopyMorphButton';
import { useFavorites } from './favorites';
import { FavoriteToggle } from './FavoriteToggle';
import { filterRecords, groupByDay, sameRecord, withKinds, type KindedItem } from './figures';
import { KindDot } from './KindDot';
import { kindLabel } from './labels';
import { lineCount, recordFingerprint, singleLine } from './textForms';
import { dayLabel, formatClock, formatFull, formatShortTime } from './timeForms';
import type { KindFilter } from './types';
import './clipboard.css';


const viewFilters: readonly KindFilter[] = kindFilters.slice(0, 4);
const shownChars = 2000;

function Fact({ label, value, mono = false }: { label: string; value: string | number; mono?: boolean }) {
  return (
    <div className="clip-fact">
      <dt>{label}</dt>
      <dd className={mono ? 'mono' : undefined}>{value}</dd>
    </div>
  );
}

function ItemDetail({ item, records, onCopy }: Pick<RecordViewProps, 'item' | 'onCopy'> & { records: readonly KindedItem[] }) {
  const { t } = useLang();
  const favorites = useFavorites();
  const kind = classifyText(item.text);
  const lines = lineCount(item.text);
  const fingerprint = recordFingerprint(item.text);
  const sameKind = records.filter((other) => other.kind === kind).length;
  const share = records.length > 0 ? Math.round((sameKind / records.length) * 100) : 0;
  const shown = item.text.slice(0, shownChars);

  return (
    <aside className="clip-detail" aria-label={t('shell.aria.itemDetail')}>
      <div className="clip-detail-head">
        <span className="tag">
          <KindDot kind={kind} />
          {kindLabel(kind)}
        </span>
        <h2>{t('shell.item.title')}</h2>
      </div>
      <p className="clip-detail-meta">
        {formatFull(item.ts)} · {translate('shell.sub.charsLines', { chars: item.text.length, lines })}
      </p>
      <pre className="clip-code">{shown.trim() === '' ? t('shell.common.blank') : shown}</pre>
      <dl className="clip-facts">
        <Fact label={t('shell.item.recordedAt')} value={formatClock(item.ts)} />
        <Fact label={t('shell.item.lines')} value={lines} />
        <Fact label={t('shell.item.fingerprint')} value={fingerprint} mono />
        <Fact label={t('shell.item.sameKind')} value={t('shell.item.sameKindValue', { n: sameKind })} />
      </dl>
      <div className="clip-detail-row">
        <FavoriteToggle checked={favorites.has(fingerprint)} count={favorites.count} onChange={() => favorites.toggle(fingerprint)} />
        <span className="clip-detail-note">{t('shell.item.favLocal')}</span>
      </div>
      <div className="clip-detail-row">
        <CopyMorphButton label={t('shell.copy.toClipboard')} doneLabel={t('shell.copy.done')} onCopy={() => onCopy(item.text)} />
        <span className="clip-detail-note">{t('shell.item.shareNote', { share })}</span>
      </div>
    </aside>
  );
}

/** One record in detail beside the day-grouped list of all records. */
export function RecordView({ item, items, onSelect, onCopy }: RecordViewProps) {
  const { t } = useLang();
  const [filter, setFilter] = useState<KindFilter>('all');
  const records = useMemo(() => withKinds(items), [items]);
  const shown = useMemo(() => filterRecords(records, filter), [records, filter]);
  const groups = useMemo(() => groupByDay(shown), [shown]);
  const places = useMemo(() => new Map(shown.map((record, index) => [record, index])), [shown]);
  const position = items.findIndex((other) => sameRecord(other, item)) + 1;
  const now = Date.now();

  return (
    <div className="clip-view">
      <section className="clip-sheet" aria-label={t('shell.aria.recordList')}>
        <div className="clip-sheet-bar">
          <FilterBar filters={viewFilters} chosen={filter} onChoose={setFilter} />
          <span className="clip-sheet-count">{t('shell.common.items', { n: shown.length })}</span>
        </div>
        <div className="clip-row clip-row-view clip-row-head" aria-hidden="true">
          <span />
          <span>{t('shell.item.thContent')}</span>
          <span>{t('shell.item.thType')}</span>
          <span className="clip-row-time">{t('shell.item.thTime')}</span>
        </div>
        {groups.length === 0 ? (
          <div className="empty-state clip-empty">
            <div className="empty-state-title">{t('shell.item.noRecords')}</div>
          </div>
        ) : (
          <div className="clip-rows">
            {groups.map((group) => (
              <div className="clip-day" key={group.first.ts}>
                <div className="clip-day-head">
                  <span>
                    {dayLabel(group.first.ts, now)} · {t('shell.common.items', { n: group.records.length })}
                  </span>
                  <span>{t('shell.common.chars', { n: group.chars })}</span>
                </div>
                {group.records.map((entry) => {
                  const { item: record, kind } = entry;
                  const line = singleLine(record.text, rowChars);
                  const current = sameRecord(record, item);
                  return (
                    <button
                      type="button"
                      key={`${record.ts}-${places.get(entry) ?? 0}`}
                      className={joinClasses('clip-row', 'clip-row-view', current && 'is-current')}
                      aria-current={current ? 'true' : undefined}
                      onClick={() => onSelect(record)}
                    >
                      <KindDot kind={kind} />
                      <span className={joinClasses('clip-row-text', isMonoKind(kind) && 'mono')}>
                        {line === '' ? t('shell.common.blank') : line}
                      </span>
                      <span className="clip-row-kind">{kindLabel(kind)}</span>
                      <span className="clip-row-time">{formatShortTime(record.ts, now)}</span>
                    </button>
                  );
                })}
              </div>
            ))}
          </div>
        )}
        <footer className="clip-sheet-foot">
          <span>
            {t('shell.item.totalLead')} <strong>{items.length}</strong> {t('shell.item.totalTail')}
          </span>
          <span>{t('shell.item.position', { n: position })}</span>
          <span className="clip-foot-right">
            <span className="dot is-accent" aria-hidden="true" />
            <span>{t('shell.item.localRecord')}</span>
          </span>
        </footer>
      </section>
      <ItemDetail item={item} records={records} onCopy={onCopy} />
    </div>
  );
}
