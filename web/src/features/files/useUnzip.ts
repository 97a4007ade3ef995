import { useCallback, useEffect, useRef, useState } from 'react';
import { archiveExtract, type ExtractResult } from '../../host/commands';
import { translate } from '../../i18n';
import { fileExt, fileInfo, pickFiles } from '../../kit/files';
import { archiveExts, failureText } from './unzipRules';

export interface ChosenArchive {
  /** The path as chosen; every later command uses it. */
  path: string;
  name: string;
  size: number;
}

export interface UnzipState {
  file: ChosenArchive | null;
  busy: boolean;
  /** The error notice; empty when there is none. */
  error: string;
  result: ExtractResult | null;
}

export interface Unzip extends UnzipState {
  /** Takes a path (handed off, dropped or picked) as the archive to extract. */
  choose: (path: string) => void;
  /** Opens the open-file dialog and chooses the first path picked; a failing dialog says nothing. */
  pick: () => void;
  start: () => void;
  clear: () => void;
}

const empty: UnzipState = { file: null, busy: false, error: '', result: null };

/**
 * The unzip panel's flow: a chosen path is checked by its name's extension (after `file_info`),
 * Start runs `archive_extract` on it. Of two choices only the later one lands; nothing lands
 * after the panel closed, while an extraction already started runs on to its end.
 */
export function useUnzip(): Unzip {
  const [state, setState] = useState<UnzipState>(empty);
  const mounted = useRef(false);
  const latestChoice = useRef(0);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const update = useCallback((change: Partial<UnzipState>) => {
    if (mounted.current) setState((before) => ({ ...before, ...change }));
  }, []);

  const choose = useCallback(
    (path: string) => {
      const id = ++latestChoice.current;
      const current = () => latestChoice.current === id;
      update({ error: '', result: null });
      fileInfo(path).then(
        (info) => {
          if (!current()) return;
          if (archiveExts.includes(fileExt(info.name))) update({ file: { path, name: info.name, size: info.size } });
          else update({ file: null, error: translate('panel.unzip.err.notArchive') });
        },
        (error: unknown) => {
          if (current()) update({ error: failureText(error) });
        },
      );
    },
    [update],
  );

  const pick = useCallback(() => {
    pickFiles().then(
      (paths) => {
        if (paths.length > 0) choose(paths[0]);
      },
      () => undefined,
    );
  }, [choose]);

  const { file, busy } = state;
  const start = useCallback(() => {
    if (!file || busy) return;
    update({ busy: true, error: '', result: null });
    archiveExtract({ path: file.path }).then(
      (result) => update({ busy: false, result }),
      (error: unknown) => update({ busy: false, error: failureText(error) }),
    );
  }, [file, busy, update]);

  const clear = useCallback(() => {
    if (busy) return;
    latestChoice.current += 1;
    update({ file: null, result: null, error: '' });
  }, [busy, update]);

  return { ...state, choose, pick, start, clear };
}
