import { Trash2 } from 'lucide-react';
import { useCallback, useEffect, useId, useState } from 'react';
import { errorText, invokeCommand } from '../../host/bridge';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { joinClasses } from '../../kit/joinClasses';
import { Notice } from '../../kit/panelControls';
import { toolName } from '../../tools/labels';
import { normalizeAccelerator } from './accelerator';
import { asBindings, bindingBehavior, bindingToolName, hotkeyToolChoices, type HotkeyBinding } from './bindings';
import { usePanelStatus } from './panelNotice';
import { ShortcutField } from './ShortcutField';
import './hotkeys.css';

/** Binds any tool but this one to a typed shortcut, and lists, explains and removes the bindings. */
export function HotkeyPanel() {
  const { t } = useLang();
  const selectId = useId();
  const [bindings, setBindings] = useState<HotkeyBinding[]>([]);
  const [toolId, setToolId] = useState(hotkeyToolChoices[0].id as string);
  const [typed, setTyped] = useState('');
  const { notice, setNotice, busy, setBusy, isOpen } = usePanelStatus();

  const list = useCallback(async () => {
    const answer = asBindings(await invokeCommand<unknown>('hotkey_list'));
    if (isOpen()) setBindings(answer);
  }, [isOpen]);

  const listOrSay = useCallback(
    () => list().catch((error: unknown) => setNotice('error', () => translate('panel.hotkey.err.load', { e: errorText(error) }))),
    [list, setNotice],
  );

  useEffect(() => {
    void listOrSay();
  }, [listOrSay]);

  const save = async () => {
    if (busy) return;
    const check = normalizeAccelerator(typed);
    if (!check.ok) {
      const shown = typed;
      setNotice('error', () => {
        const again = normalizeAccelerator(shown);
        return again.ok ? '' : again.error;
      });
      return;
    }
    const chosen = toolId;
    setBusy(true);
    try {
      const answer = await invokeCommand<HotkeyBinding>('hotkey_set', { toolId: chosen, accelerator: check.accelerator });
      await listOrSay();
      if (answer.ok) {
        setNotice('ok', () => translate('panel.hotkey.bound', { tool: bindingToolName(chosen), accel: answer.accelerator }));
        if (isOpen()) setTyped('');
      } else {
        setNotice('error', () =>
          translate('panel.hotkey.err.register', {
            accel: answer.accelerator,
            reason: answer.error ?? translate('panel.hotkey.err.taken'),
          }),
        );
      }
    } catch (error) {
      setNotice('error', () => translate('panel.hotkey.err.bind', { e: errorText(error) }));
    } finally {
      setBusy(false);
    }
  };

  const remove = async (binding: HotkeyBinding) => {
    setBusy(true);
    try {
      await invokeCommand('hotkey_clear', { toolId: binding.tool_id });
      await listOrSay();
      setNotice('ok', () => translate('panel.hotkey.unbound', { tool: bindingToolName(binding.tool_id) }));
    } catch (error) {
      setNotice('error', () => translate('panel.hotkey.err.unbind', { e: errorText(error) }));
    } finally {
      setBusy(false);
    }
  };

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
      <ShortcutField
        label={t('panel.hotkey.accel')}
        value={typed}
        onChange={setTyped}
        onSave={() => void save()}
        placeholder="Ctrl+Shift+D"
        saveLabel={t('panel.hotkey.save')}
        busy={busy}
      />
      <p className="hk-syntax">{t('panel.hotkey.syntax')}</p>
      {notice ? <Notice kind={notice.kind}>{notice.text()}</Notice> : null}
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
              <button type="button" className="ghost-btn" disabled={busy} onClick={() => void remove(binding)}>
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
