import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { errorText } from '../../host/bridge';
import { hotkeyClear, hotkeyList, hotkeySet } from '../../host/commands';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { Notice } from '../../kit/panelControls';
import { normalizeAccelerator } from './accelerator';
import { asBindings, bindingToolName, type HotkeyBinding } from './bindings';
import { usePanelStatus, type PanelNotice } from './panelNotice';
import { ShortcutField } from './ShortcutField';

/** A panel's texts: the keys under this prefix (accel, save, syntax, bound, unbound and the err.* ones). */
export type BindingTexts = 'panel.hotkey' | 'panel.quick-launch';

export interface BindingEditor {
  texts: BindingTexts;
  /** The bindings as last listed. */
  bindings: HotkeyBinding[];
  /** The typed shortcut. */
  typed: string;
  setTyped: (text: string) => void;
  notice: PanelNotice | null;
  setNotice: (kind: PanelNotice['kind'], text: () => string) => void;
  /** A save or remove is in flight. */
  busy: boolean;
  /** Checks the typed shortcut and binds it to the tool; an invalid one reaches no backend. */
  save: (toolId: string) => Promise<void>;
  remove: (toolId: string) => Promise<void>;
}

/**
 * The bindings of the global hotkeys as a panel edits them: listed when the panel opens and after
 * each of its own saves and removes, every outcome worded as the panel's one notice. `readMore`
 * (a stable function) reads what else the panel shows after each listing; it should apply its
 * answer only while `current()` holds. Only the latest listing lands, and nothing lands after the
 * panel closed.
 */
export function useBindingEditor(texts: BindingTexts, readMore?: (current: () => boolean) => Promise<void>): BindingEditor {
  const [bindings, setBindings] = useState<HotkeyBinding[]>([]);
  const [typed, setTyped] = useState('');
  const { notice, setNotice, busy, setBusy, isOpen } = usePanelStatus();
  const latestRead = useRef(0);

  const reload = useCallback(async () => {
    const read = ++latestRead.current;
    const current = () => isOpen() && read === latestRead.current;
    try {
      const answer = asBindings(await hotkeyList());
      if (current()) setBindings(answer);
    } catch (error) {
      setNotice('error', () => translate(`${texts}.err.load`, { e: errorText(error) }));
    }
    await readMore?.(current);
  }, [isOpen, setNotice, texts, readMore]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const save = async (toolId: string) => {
    if (busy) return;
    const check = normalizeAccelerator(typed);
    if (!check.ok) {
      // Worded at render, so the message follows a change of language.
      const shown = typed;
      setNotice('error', () => {
        const again = normalizeAccelerator(shown);
        return again.ok ? '' : again.error;
      });
      return;
    }
    setBusy(true);
    try {
      const answer = await hotkeySet({ toolId, accelerator: check.accelerator });
      await reload();
      if (answer.ok) {
        setNotice('ok', () => translate(`${texts}.bound`, { tool: bindingToolName(toolId), accel: answer.accelerator }));
        if (isOpen()) setTyped('');
      } else {
        setNotice('error', () =>
          translate(`${texts}.err.register`, {
            accel: answer.accelerator,
            reason: answer.error ?? translate(`${texts}.err.taken`),
          }),
        );
      }
    } catch (error) {
      setNotice('error', () => translate(`${texts}.err.bind`, { e: errorText(error) }));
    } finally {
      setBusy(false);
    }
  };

  const remove = async (toolId: string) => {
    setBusy(true);
    try {
      await hotkeyClear({ toolId });
      await reload();
      setNotice('ok', () => translate(`${texts}.unbound`, { tool: bindingToolName(toolId) }));
    } catch (error) {
      setNotice('error', () => translate(`${texts}.err.unbind`, { e: errorText(error) }));
    } finally {
      setBusy(false);
    }
  };

  return { texts, bindings, typed, setTyped, notice, setNotice, busy, save, remove };
}

export interface BindingFieldsProps {
  editor: BindingEditor;
  /** The tool a save binds. */
  toolId: string;
  placeholder: string;
  /** Further buttons after the save button. */
  children?: ReactNode;
}

/** The shortcut field with its save button (Enter saves too), the syntax hint and the notice. */
export function BindingFields({ editor, toolId, placeholder, children }: BindingFieldsProps) {
  const { t } = useLang();
  const { texts, notice } = editor;
  return (
    <>
      <ShortcutField
        label={t(`${texts}.accel`)}
        value={editor.typed}
        onChange={editor.setTyped}
        onSave={() => void editor.save(toolId)}
        placeholder={placeholder}
        saveLabel={t(`${texts}.save`)}
        busy={editor.busy}
      >
        {children}
      </ShortcutField>
      <p className="hk-syntax">{t(`${texts}.syntax`)}</p>
      {notice ? <Notice kind={notice.kind}>{notice.text()}</Notice> : null}
    </>
  );
}
