import { useCallback, useEffect, useRef, useState } from 'react';
import { useDroppedPath } from '../../host/dragDrop';
import { translate, type TextKey } from '../../i18n';
import { fileInfo, loadFile, pickFiles, saveBeside } from '../../kit/files';
import { takePendingFile } from '../../tools/handoff';
import { fetchFormats, runConversion, type Formats } from './convertClient';

export interface ChosenFile {
  /** The path as chosen; every later command uses it. */
  path: string;
  name: string;
  size: number;
}

/** What a chosen file comes to once its info is known. */
export interface ChoiceCheck {
  /** False refuses it: no file stays selected. */
  keep: boolean;
  /** The error notice that goes with it; empty for none. */
  notice: string;
}

/** How one panel converts: the parts in which the panels differ. Keep it a module constant. */
export interface ConversionRules {
  /** The one format this panel converts to; without it the user chooses one, and a new choice forgets it. */
  target?: string;
  /** The content type the source is uploaded with (the file helpers' default without it). */
  contentType?: string;
  /** The stage shown from Start until the client reports its first stage. */
  preparing?: TextKey;
  check: (file: ChosenFile, formats: Formats | null) => ChoiceCheck;
  /** A failure as the error notice words it. */
  failureText: (failure: unknown) => string;
  /** The notice of formats that cannot be loaded. Without it that failure says nothing, and a load clears no notice. */
  formatsFailure?: (failure: unknown) => string;
  /** The notice of a failing open-file dialog; without it that failure says nothing. */
  pickFailure?: (failure: unknown) => string;
  /** A failing `file_info` leaves the earlier file selected instead of clearing the selection. */
  keepsFileOnFailedInfo: boolean;
  /** A new choice also clears the stage text. */
  choiceClearsStage: boolean;
  /** A file handed off by another window is chosen when the panel first shows. */
  takesHandoff: boolean;
}

export interface ConversionJob {
  file: ChosenFile | null;
  formats: Formats | null;
  /** The target format; empty while none is chosen. */
  target: string;
  setTarget: (target: string) => void;
  stage: string;
  /** The path the last result was saved under; empty for none. */
  saved: string;
  /** The error notice; empty for none. */
  error: string;
  busy: boolean;
  /** Takes a path (handed off, dropped or picked) as the file to convert. */
  choose: (path: string) => void;
  /** Opens the open-file dialog and chooses the first path picked. */
  pick: () => void;
  /**
   * Converts the chosen file to the target and saves the result beside it under a free name.
   * `onSaved` runs once it is saved, also when the panel has closed meanwhile.
   */
  start: (onSaved?: (out: string, file: ChosenFile, target: string) => void) => Promise<void>;
  /** Forgets the file (and a choice still in flight), the chosen target, the result and the error. */
  clear: () => void;
  /** Loads the formats anew, as when the panel opened. */
  loadFormats: () => void;
}

/**
 * One panel's conversion job: the file chosen by drop, dialog or hand-off and checked against the
 * formats, the upload and the following of the job with its stages, the result saved beside the
 * source. Of two choices (or two loads of the formats) only the later one lands; nothing lands
 * after the panel closed, while a conversion already started runs on to its end and is saved.
 */
export function useConversionJob(rules: ConversionRules): ConversionJob {
  const [file, setFile] = useState<ChosenFile | null>(null);
  const [formats, setFormats] = useState<Formats | null>(null);
  const [chosenTarget, setTarget] = useState('');
  const [stage, setStage] = useState('');
  const [saved, setSaved] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const [handedOff] = useState(() => (rules.takesHandoff ? takePendingFile() : ''));
  const mounted = useRef(false);
  const latestLoad = useRef(0);
  const latestChoice = useRef(0);
  // The formats a choice is checked against: those known when it was made.
  const knownFormats = useRef<Formats | null>(null);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const loadFormats = useCallback(() => {
    const load = ++latestLoad.current;
    const current = () => mounted.current && load === latestLoad.current;
    fetchFormats().then(
      (answer) => {
        if (!current()) return;
        knownFormats.current = answer;
        setFormats(answer);
        if (rules.formatsFailure) setError('');
      },
      (failure: unknown) => {
        if (!current() || !rules.formatsFailure) return;
        knownFormats.current = null;
        setFormats(null);
        setError(rules.formatsFailure(failure));
      },
    );
  }, [rules]);

  useEffect(loadFormats, [loadFormats]);

  const choose = useCallback(
    (path: string) => {
      const id = ++latestChoice.current;
      const current = () => mounted.current && id === latestChoice.current;
      const known = knownFormats.current;
      setError('');
      setSaved('');
      if (rules.choiceClearsStage) setStage('');
      setTarget('');
      fileInfo(path).then(
        (info) => {
          if (!current()) return;
          const chosen: ChosenFile = { path, name: info.name, size: info.size };
          const { keep, notice } = rules.check(chosen, known);
          setFile(keep ? chosen : null);
          if (notice !== '') setError(notice);
        },
        (failure: unknown) => {
          if (!current()) return;
          if (!rules.keepsFileOnFailedInfo) setFile(null);
          setError(rules.failureText(failure));
        },
      );
    },
    [rules],
  );

  useEffect(() => {
    if (handedOff !== '') choose(handedOff);
  }, [handedOff, choose]);

  useDroppedPath(choose);

  const pick = () => {
    pickFiles().then(
      (paths) => {
        if (paths.length > 0) choose(paths[0]);
      },
      (failure: unknown) => {
        if (mounted.current && rules.pickFailure) setError(rules.pickFailure(failure));
      },
    );
  };

  const target = rules.target ?? chosenTarget;

  const start = async (onSaved?: (out: string, file: ChosenFile, target: string) => void) => {
    if (!file || !target || busy) return;
    const shown = (act: () => void) => {
      if (mounted.current) act();
    };
    setBusy(true);
    setError('');
    setSaved('');
    if (rules.preparing) setStage(translate(rules.preparing));
    try {
      const source = await loadFile(file.path, file.name, rules.contentType);
      const result = await runConversion(source, target, (text) => shown(() => setStage(text)));
      const out = await saveBeside(file.path, target, result);
      onSaved?.(out, file, target);
      shown(() => setSaved(out));
    } catch (failure) {
      shown(() => setError(rules.failureText(failure)));
    } finally {
      shown(() => {
        setBusy(false);
        setStage('');
      });
    }
  };

  const clear = () => {
    if (busy) return;
    latestChoice.current += 1;
    setFile(null);
    setTarget('');
    setSaved('');
    setError('');
  };

  return { file, formats, target, setTarget, stage, saved, error, busy, choose, pick, start, clear, loadFormats };
}
