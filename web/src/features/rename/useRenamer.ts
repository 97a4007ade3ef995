import { useMemo, useState } from 'react';
import { errorText } from '../../host/bridge';
import { renameFiles, type RenameResult } from '../../host/commands';
import { pickFiles } from '../../kit/files';
import { takePendingFile } from '../../tools/handoff';
import { addFiles, fileOf, nameOf, previewRows, renamedPath, rowsToApply, type RenameFile, type RenameOptions } from './renamePlan';

export type { RenameResult } from '../../host/commands';

/** A file the last apply renamed: where it is now, and the name to give it back. */
interface UndoEntry {
  path: string;
  name: string;
}

export type RenameErrorKey = 'panel.rename.err.pick' | 'panel.rename.err.apply' | 'panel.rename.err.undo';

/** The panel's error: its text is made at render, so it follows a change of language. */
export interface RenameError {
  key: RenameErrorKey;
  e: string;
}

function startFiles(): RenameFile[] {
  const handed = takePendingFile();
  return handed === '' ? [] : [fileOf(handed)];
}

/** Each listed file whose pair succeeded takes the path its new name gives it. */
function withRenamed(files: readonly RenameFile[], results: readonly RenameResult[]): RenameFile[] {
  const renamed = new Map(results.filter((result) => result.ok).map((result) => [result.from, result.to]));
  return files.map((file) => {
    const to = renamed.get(file.path);
    return to === undefined ? file : fileOf(renamedPath(file.path, to));
  });
}

/**
 * The rename panel's state: the listed files (a handed-over file first), the options, the
 * preview, and the last batch's results with its one undo.
 */
export function useRenamer(options: RenameOptions) {
  const [files, setFiles] = useState<RenameFile[]>(startFiles);
  const [results, setResults] = useState<RenameResult[] | null>(null);
  const [undoList, setUndoList] = useState<UndoEntry[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<RenameError | null>(null);

  const rows = useMemo(() => previewRows(files, options), [files, options]);
  const toApply = useMemo(() => rowsToApply(rows), [rows]);

  const pick = async () => {
    setError(null);
    try {
      const paths = await pickFiles();
      if (paths.length === 0) return;
      setFiles((current) => addFiles(current, paths));
      setResults(null);
    } catch (failure) {
      setError({ key: 'panel.rename.err.pick', e: errorText(failure) });
    }
  };

  /** Sends a batch and shows its answer; `then` takes the answer on success. */
  const run = async (
    pairs: { from: string; to: string }[],
    errorKey: RenameErrorKey,
    then: (answer: RenameResult[]) => void,
  ) => {
    setBusy(true);
    setError(null);
    setResults(null);
    try {
      const answer = await renameFiles({ pairs });
      setResults(answer);
      then(answer);
    } catch (failure) {
      setError({ key: errorKey, e: errorText(failure) });
    } finally {
      setBusy(false);
    }
  };

  const apply = () =>
    run(
      toApply.map((row) => ({ from: row.path, to: row.to })),
      'panel.rename.err.apply',
      (answer) => {
        const renamed = answer.filter((result) => result.ok);
        if (renamed.length === 0) return;
        setUndoList(renamed.map((result) => ({ path: renamedPath(result.from, result.to), name: nameOf(result.from) })));
        setFiles((current) => withRenamed(current, answer));
      },
    );

  const undo = () =>
    run(
      undoList.map((entry) => ({ from: entry.path, to: entry.name })),
      'panel.rename.err.undo',
      (answer) => {
        setFiles((current) => withRenamed(current, answer));
        setUndoList([]);
      },
    );

  const clear = () => {
    setFiles([]);
    setResults(null);
    setUndoList([]);
    setError(null);
  };

  return {
    files,
    rows,
    toApply,
    results,
    busy,
    error,
    canUndo: !busy && undoList.length > 0,
    pick,
    apply,
    undo,
    clear,
  };
}
