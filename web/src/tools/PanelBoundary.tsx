import { Activity } from 'lucide-react';
import { Component, Suspense, type ErrorInfo, type ReactNode } from 'react';
import { errorText } from '../host/bridge';
import { useLang } from '../host/lang';
import { LoadingState } from '../kit/LoadingState';

interface PanelBoundaryProps {
  children: ReactNode;
}

interface PanelBoundaryState {
  failed: boolean;
  message: string;
}

function CrashNotice({ message }: { message: string }) {
  const { t } = useLang();
  return (
    <div className="empty-state panel-crashed" role="alert">
      <Activity size={28} strokeWidth={1.6} aria-hidden="true" />
      <div className="empty-state-title">{t('shell.boundary.crashed')}</div>
      <div className="empty-state-detail">{message}</div>
    </div>
  );
}

/**
 * Keeps a panel that throws while rendering, or whose script fails to load, from taking its window
 * down; while the script loads it shows the kit's loading state. It stays failed until it is
 * created anew, which its hosts do for every tool they open.
 */
export class PanelBoundary extends Component<PanelBoundaryProps, PanelBoundaryState> {
  state: PanelBoundaryState = { failed: false, message: '' };

  static getDerivedStateFromError(error: unknown): PanelBoundaryState {
    return { failed: true, message: errorText(error) };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('[tool panel]', error, info.componentStack);
  }

  render(): ReactNode {
    return this.state.failed ? <CrashNotice message={this.state.message} /> : <Suspense fallback={<LoadingState />}>{this.props.children}</Suspense>;
  }
}
