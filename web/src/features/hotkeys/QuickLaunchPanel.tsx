import { Eye, Trash2 } from 'lucide-react';
import { useCallback, useState } from 'react';
import { errorText } from '../../host/bridge';
import * as commands from '../../host/commands';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { Notice } from '../../kit/panelControls';
import { BindingFields, useBindingEditor } from './bindingEditor';
import './hotkeys.css';

const launchToolId = 'quick-launch';

/** The one shortcut that brings the main window forward, and the other ways to open the program. */
export function QuickLaunchPanel() {
  const { t } = useLang();
  // null while the ball's state is unknown.
  const [ballCollapsed, setBallCollapsed] = useState<boolean | null>(null);
  const readBall = useCallback(async (current: () => boolean) => {
    let collapsed: boolean | null = null;
    try {
      collapsed = (await commands.ballCollapsed()) === true;
    } catch {
      collapsed = null;
    }
    if (current()) setBallCollapsed(collapsed);
  }, []);
  const editor = useBindingEditor('panel.quick-launch', readBall);
  const { busy, setNotice } = editor;
  const binding = editor.bindings.find((one) => one.tool_id === launchToolId) ?? null;

  const peek = async () => {
    try {
      await commands.showQuickPanel();
    } catch (error) {
      setNotice('error', () => translate('panel.quick-launch.err.panel', { e: errorText(error) }));
    }
  };

  let registration = '—';
  if (binding) registration = binding.ok ? t('panel.quick-launch.active') : t('panel.quick-launch.inactive');
  let ball = '—';
  if (ballCollapsed !== null) ball = ballCollapsed ? t('panel.quick-launch.collapsed') : t('panel.quick-launch.expanded');

  return (
    <>
      <header className="hk-head">
        <h3 className="hk-title">{t('panel.quick-launch.title')}</h3>
        <p className="hk-desc">{t('panel.quick-launch.desc')}</p>
      </header>
      <BindingFields editor={editor} toolId={launchToolId} placeholder="Ctrl+Shift+V">
        <button type="button" className="ghost-btn" disabled={busy || !binding} onClick={() => void editor.remove(launchToolId)}>
          <Trash2 size={14} aria-hidden="true" />
          <span>{t('panel.quick-launch.clear')}</span>
        </button>
      </BindingFields>
      <div className="field-label">{t('panel.quick-launch.status')}</div>
      <div className="hk-status">
        <div className="hk-cell" data-cell="accel">
          <span className="hk-cell-value">{binding ? binding.accelerator : t('panel.quick-launch.none')}</span>
          <span className="hk-cell-label">{t('panel.quick-launch.accel')}</span>
        </div>
        <div className="hk-cell" data-cell="result">
          <span className="hk-cell-value">{registration}</span>
          <span className="hk-cell-label">{t('panel.quick-launch.result')}</span>
        </div>
        <div className="hk-cell" data-cell="ball">
          <span className="hk-cell-value">{ball}</span>
          <span className="hk-cell-label">{t('panel.quick-launch.ball')}</span>
        </div>
      </div>
      {binding && !binding.ok ? <Notice kind="error">{binding.error ?? t('panel.quick-launch.err.failed')}</Notice> : null}
      <div className="field-label">{t('panel.quick-launch.others')}</div>
      <ul className="hk-list">
        <li className="hk-row">
          <div className="hk-row-main">
            <span className="hk-row-name">{t('panel.quick-launch.tray')}</span>
            <span className="hk-row-behavior">{t('panel.quick-launch.tray.desc')}</span>
          </div>
          <span className="tag is-ok">{t('panel.quick-launch.always')}</span>
        </li>
        <li className="hk-row">
          <div className="hk-row-main">
            <span className="hk-row-name">{t('panel.quick-launch.ball')}</span>
            <span className="hk-row-behavior">{t('panel.quick-launch.ball.desc')}</span>
          </div>
          <button type="button" className="ghost-btn" onClick={() => void peek()}>
            <Eye size={14} aria-hidden="true" />
            <span>{t('panel.quick-launch.peek')}</span>
          </button>
        </li>
      </ul>
    </>
  );
}
