import { ChevronLeft, Copy, Download, Menu, Minus, Moon, Square, Sun, X } from 'lucide-react';
import type { MouseEvent } from 'react';
import { useLang } from '../host/lang';
import type { Theme } from '../host/theme';
import type { FrameTitle } from './frameTitle';
import type { WindowButton } from './windowOps';

export interface TitleBarProps {
  heading: FrameTitle;
  showBack: boolean;
  /** Absent: no export button. */
  exportState: 'enabled' | 'disabled' | 'absent';
  theme: Theme;
  maximized: boolean;
  onOpenNav: () => void;
  onBack: () => void;
  onExport: () => void;
  onTheme: () => void;
  onWindowButton: (button: WindowButton) => void;
  onToggleMaximize: () => void;
}

// A double click on one of these is theirs, not the title bar's.
const ownDoubleClick = 'button, input, textarea, select, a, [role="radiogroup"], [role="tablist"], .segmented';

/** The window's own title bar: a drag region except its buttons. */
export function TitleBar(props: TitleBarProps) {
  const { t } = useLang();
  const { heading, theme, maximized } = props;
  const onDoubleClick = (event: MouseEvent<HTMLElement>) => {
    const target = event.target as Element;
    if (target.closest(ownDoubleClick)) return;
    props.onToggleMaximize();
  };
  const maximizeLabel = maximized ? t('shell.win.restore') : t('shell.win.maximize');
  return (
    <header className="titlebar" data-drag-region="" onDoubleClick={onDoubleClick}>
      <button type="button" className="icon-btn titlebar-menu" aria-label={t('shell.aria.openNav')} title={t('shell.aria.nav')} onClick={props.onOpenNav}>
        <Menu size={16} aria-hidden="true" />
      </button>
      {props.showBack ? (
        <button type="button" className="icon-btn" aria-label={t('shell.aria.back')} title={t('shell.aria.back')} onClick={props.onBack}>
          <ChevronLeft size={17} aria-hidden="true" />
        </button>
      ) : null}
      <div className="titlebar-text">
        <h1 className="titlebar-title">{heading.title}</h1>
        <span className="titlebar-sub">{heading.subtitle}</span>
      </div>
      <span className="titlebar-spacer" />
      {props.exportState !== 'absent' ? (
        <button type="button" className="frame-btn" disabled={props.exportState === 'disabled'} onClick={props.onExport}>
          <Download size={14} aria-hidden="true" />
          {t('shell.export.button')}
        </button>
      ) : null}
      <button
        type="button"
        className="icon-btn"
        aria-label={t('shell.aria.toggleTheme')}
        title={theme === 'light' ? t('shell.win.toDark') : t('shell.win.toLight')}
        onClick={props.onTheme}
      >
        {theme === 'light' ? <Moon size={15} aria-hidden="true" /> : <Sun size={15} aria-hidden="true" />}
      </button>
      <span className="titlebar-divider" aria-hidden="true" />
      <button
        type="button"
        className="icon-btn win-btn"
        aria-label={t('shell.win.minimize')}
        title={t('shell.win.minimize')}
        onClick={() => props.onWindowButton('minimize')}
      >
        <Minus size={15} aria-hidden="true" />
      </button>
      <button
        type="button"
        className="icon-btn win-btn"
        aria-label={maximizeLabel}
        title={maximizeLabel}
        onClick={() => props.onWindowButton('maximize')}
      >
        {maximized ? <Copy size={13} aria-hidden="true" /> : <Square size={13} aria-hidden="true" />}
      </button>
      <button
        type="button"
        className="icon-btn win-btn is-close"
        aria-label={t('shell.win.close')}
        title={t('shell.win.close')}
        onClick={() => props.onWindowButton('close')}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </header>
  );
}
