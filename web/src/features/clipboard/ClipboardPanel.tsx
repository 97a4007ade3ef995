import { Clipboard, Search, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { clipboardCopy } from '../../host/commands';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { Switch } from '../../kit/Switch';
import { useFlash } from '../../kit/useFlash';
import { singleLine } from './textForms';
import { formatPanelTime } from './timeForms';
import { historyCapacity } from './types';
import { useClipboardHistory } from './useClipboardHistory';
import './clipboard.css';

const copiedForMs = 1500;
const lineChars = 240;

/** The clipboard tool's panel: a compact history list that loads the history by itself. */
export function ClipboardPanel() {
  const { t } = useLang();
  const { items, enabled, toggle, clear } = useClipboardHistory();
  const [query, setQuery] = useState('');
  const [copied, flash] = useFlash<number>();

  const copy = async (text: string, place: number) => {
    let ok = false;
    try {
      ok = (await clipboardCopy({ text })) === true;
    } catch {
      ok = false;
    }
    if (!ok) return;
    flash(place, copiedForMs);
  };

  const needle = query.trim().toLowerCase();
  const shown = needle === '' ? items : items.filter((item) => item.text.toLowerCase().includes(needle));
  const now = Date.now();

  let body;
  if (!enabled) {
    body = (
      <div className="empty-state clip-empty">
        <Clipboard size={26} strokeWidth={1.6} aria-hidden="true" />
        <div className="empty-state-detail clip-panel-note">{t('panel.clipboard.emptyDisabled')}</div>
      </div>
    );
  } else if (shown.length === 0) {
    body = (
      <div className="empty-state clip-empty">
        <div className="empty-state-detail clip-panel-note">
          {items.length === 0 ? t('panel.clipboard.empty') : t('panel.clipboard.emptyFiltered')}
        </div>
      </div>
    );
  } else {
    body = (
      <div className="clip-panel-list">
        {shown.map((item, place) => {
          const line = singleLine(item.text, lineChars);
          return (
            <button
              type="button"
              key={`${item.ts}-${place}`}
              className="clip-panel-row"
              title={t('panel.clipboard.copyTitle')}
              onClick={() => void copy(item.text, place)}
            >
              <span className="clip-panel-text">{line === '' ? t('shell.common.blank') : line}</span>
              <span className={joinClasses('clip-panel-time', copied === place && 'is-copied')}>
                {copied === place ? t('panel.clipboard.copied') : formatPanelTime(item.ts, now)}
              </span>
            </button>
          );
        })}
      </div>
    );
  }

  return (
    <div className="clip-panel">
      <div className="clip-panel-switch">
        <div>
          <div className="clip-panel-title">{t('panel.clipboard.enable')}</div>
          <div className="clip-panel-desc">{t('panel.clipboard.enableDesc')}</div>
        </div>
        <Switch
          checked={enabled}
          label={enabled ? t('panel.clipboard.toggleOff') : t('panel.clipboard.toggleOn')}
          onToggle={() => void toggle()}
        />
      </div>
      <div className="clip-panel-bar">
        <label className="clip-panel-search">
          <Search size={14} aria-hidden="true" />
          <input
            type="search"
            value={query}
            placeholder={t('panel.clipboard.search')}
            aria-label={t('panel.clipboard.search')}
            onChange={(event) => setQuery(event.target.value)}
          />
        </label>
        <button
          type="button"
          className="ghost-btn"
          title={t('panel.clipboard.clearTitle')}
          disabled={items.length === 0}
          onClick={() => void clear()}
        >
          <Trash2 size={14} aria-hidden="true" />
          <span>{t('panel.clipboard.clear')}</span>
        </button>
      </div>
      {body}
      {enabled && items.length > 0 ? (
        <p className="clip-panel-hint">{t('panel.clipboard.hint', { n: items.length, max: historyCapacity })}</p>
      ) : null}
    </div>
  );
}
