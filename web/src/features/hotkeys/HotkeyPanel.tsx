import { Trash2 } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { Notice } from '../../kit/panelControls';
import { toolName } from '../../tools/labels';
import { BindingFields, useBindingEditor } from './bindingEditor';
import { bindingBehavior, bindingToolName, hotkeyToolChoices } from './bindings';
import './hotkeys.css';

/** Binds any tool but this one to a typed shortcut, and lists, explains and removes the bindings. */
export function HotkeyPanel() {
  const { t } = useLang();
  const selectId = useId();
  const [toolId, setToolId] = useState(hotkeyToolChoices[0].id as string);
  const editor = useBindingEditor('panel.hotkey');
  const { bindings, busy } = editor;

  const failed = bindings.filter((binding) => !binding.ok);

  return (
    <>
      <header className="hk-head">
        <h3 className="hk-title">{t('panel.hotkey.title')}</h3>
        <p className="hk-desc">{t('panel.hotkey.desc')}</p>
      </header>
      <div className="field">
        <label className="field-label" htmlFor={selectId}>
          {t('panel.hotkey.tool')}
        </label>
        <select
          id={selectId}
          className="select-input hk-select"
          value={toolId}
          disabled={busy}
          onChange={(event) => setToolId(event.target.value)}
        >
          {hotkeyToolChoices.map((tool) => (
            <option key={tool.id} value={tool.id}>
              {toolName(tool)}
            </option>
          ))}
        </select>
      </div>
      <BindingFields editor={editor} toolId={toolId} placeholder="Ctrl+Shift+D" />
      <div className="field-label">{t('panel.hotkey.count', { n: bindings.length })}</div>
      {bindings.length === 0 ? (
        <div className="hk-empty">{t('panel.hotkey.empty')}</div>
      ) : (
        <ul className="hk-list">
          {bindings.map((binding) => (
            <li className="hk-row" key={binding.tool_id}>
              <div className="hk-row-main">
                <span className="hk-row-name">{bindingToolName(binding.tool_id)}</span>
                <span className="hk-row-behavior">{bindingBehavior(binding.tool_id)}</span>
              </div>
              <kbd className="hk-accel">{binding.accelerator}</kbd>
              <span className={joinClasses('tag', binding.ok ? 'is-ok' : 'is-warn')}>
                {binding.ok ? t('panel.hotkey.active') : t('panel.hotkey.inactive')}
              </span>
              <button type="button" className="ghost-btn" disabled={busy} onClick={() => void editor.remove(binding.tool_id)}>
                <Trash2 size={14} aria-hidden="true" />
                <span>{t('panel.hotkey.clear')}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {failed.length > 0 ? (
        <Notice kind="error">
          {failed
            .map((binding) =>
              t('panel.hotkey.err.item', {
                tool: bindingToolName(binding.tool_id),
                reason: binding.error ?? t('panel.hotkey.err.failed'),
              }),
            )
            .join(t('panel.hotkey.sep'))}
        </Notice>
      ) : null}
    </>
  );
}
