import { useEffect, useState } from 'react';
import { fileopsProbe } from '../../../host/commands';
import type { ProbedFile } from './fileOps';
import { failureMessage } from './runFileOp';
import type { ConversionFormats } from './services';

export interface LoadedFile {
  /** The probed file; null until the probe answers, or when it failed. */
  file: ProbedFile | null;
  /** The probe's failure text, without a leading "Error:". */
  failure: string | null;
  /** The conversion service's formats; null until they arrive, or when it cannot be reached. */
  formats: ConversionFormats | null;
}

const empty: LoadedFile = { file: null, failure: null, formats: null };

/**
 * Probes the file and asks the conversion service for its formats, both at once, whenever the
 * path changes. Answers for an earlier path are dropped. The file counts as loaded once the probe
 * answers: the formats only add the conversion when they come.
 */
export function useProbedFile(path: string, fetchFormats: () => Promise<ConversionFormats>): LoadedFile & { path: string } {
  const [loaded, setLoaded] = useState<LoadedFile & { path: string }>({ ...empty, path });
  useEffect(() => {
    let current = true;
    setLoaded({ ...empty, path });
    fileopsProbe({ path }).then(
      (probe) => {
        if (!current) return;
        const file: ProbedFile = { path, name: probe.name, size: probe.size, ext: probe.ext, isText: probe.is_text };
        setLoaded((state) => ({ ...state, file }));
      },
      (error: unknown) => {
        if (current) setLoaded((state) => ({ ...state, failure: failureMessage(error) }));
      },
    );
    fetchFormats().then(
      (formats) => {
        if (current) setLoaded((state) => ({ ...state, formats }));
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [path, fetchFormats]);
  // Until the effect has run for a new path, the state still describes the old one.
  return loaded.path === path ? loaded : { ...empty, path };
}
