import { FileText, X } from 'lucide-react';
import { useLang } from '../../host/lang';
import type { ToolId } from '../../tools/registry';
import type { FileRingServices } from './file/services';

export interface FileRingProps {
  /** Full path of the file (the first dropped one). */
  path: string;
  /** The category selected on the outer ring. */
  category: string;
  /** The category under the pointer while files are dragged over the ring. */
  dropCat: string | null;
  /** How many further files were dropped with it and are not handled. */
  ignored: number;
  onCategory: (name: string) => void;
  /** Hands the file to the panel of that tool. */
  onOpenPanel: (toolId: ToolId) => void;
  onClose: () => void;
  /** True while an operation runs. */
  onBusy: (busy: boolean) => void;
  services: FileRingServices;
}

function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

/** Until the file ring exists: the held file's name and a way out. */
export function FileRingPlaceholder({ path, onClose }: FileRingProps) {
  const { t } = useLang();
  return (
    <div className="zmr-wrap">
      <div className="zmr zmr-file-placeholder">
        <div className="zmr-center">
          <FileText size={22} aria-hidden="true" />
          <div className="zmr-file">{baseName(path)}</div>
          <div className="zmr-actions">
            <button type="button" className="zmr-btn" onClick={onClose}>
              <X size={14} aria-hidden="true" />
              {t('shell.ring.close')}
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
