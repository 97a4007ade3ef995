import { joinClasses } from '../kit/joinClasses';
import type { Toast } from './useToast';

export function ToastLine({ toast }: { toast: Toast | null }) {
  if (!toast) return null;
  return (
    <div className={joinClasses('frame-toast', !toast.ok && 'is-error')} role="status">
      {toast.text}
    </div>
  );
}
