import { ChevronLeft, Minus, Moon, Square, Sun, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { invokeCommand } from './bridge';
import { useLang } from './lang';
import { mainStart, type ScreenId } from './mainStart';
import { joinClasses } from './panel/joinClasses';
import { ScreenStandIn } from './standins/ScreenStandIn';
import { findTool, type ToolId } from './tools/registry';
import { ToolPage } from './tools/ToolPage';
import { ToolsHome } from './tools/ToolsHome';
import { useTheme } from './theme';
import './frame.css';

const navScreens: readonly ScreenId[] = ['clipboard', 'tools', 'agent', 'account', 'settings'];

function windowOperation(operation: string): void {
  invokeCommand(`window|${operation}`).catch((error: unknown) => console.error('[window]', operation, error));
}

/** The main window: a frame around the screen chosen by the address or the navigation. */
export function MainPage() {
  const { t } = useLang();
  const { theme, setTheme } = useTheme();
  const [start] = useState(() => mainStart(window.location.search));
  const [screen, setScreen] = useState<ScreenId>(start.screen);
  const [openTool, setOpenTool] = useState<ToolId | null>(start.tool);
  const [query, setQuery] = useState('');

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpenTool(null);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const goScreen = (next: ScreenId) => {
    setScreen(next);
    setOpenTool(null);
    setQuery('');
  };

  const search = (text: string) => {
    setQuery(text);
    if (text.trim() !== '' && (screen === 'settings' || screen === 'agent' || screen === 'account')) {
      setScreen('clipboard');
      setOpenTool(null);
    }
  };

  const tool = openTool ? findTool(openTool) : undefined;
  let content;
  if (tool) content = <ToolPage tool={tool} onOpenTool={setOpenTool} />;
  else if (screen === 'tools') content = <ToolsHome query={query} cat="all" onOpen={setOpenTool} />;
  else content = <ScreenStandIn screen={screen} />;

  return (
    <div className="frame">
      <header className="frame-bar" data-drag-region="">
        <div className="frame-brand">
          <img src="/vessa.svg" alt="" width={22} height={22} draggable={false} />
          <span>{t('shell.brand')}</span>
        </div>
        {tool ? (
          <button type="button" className="icon-btn" aria-label={t('shell.aria.back')} title={t('shell.aria.back')} onClick={() => setOpenTool(null)}>
            <ChevronLeft size={16} aria-hidden="true" />
          </button>
        ) : null}
        <nav className="frame-nav" aria-label={t('shell.aria.mainPages')}>
          {navScreens.map((id) => (
            <button
              type="button"
              key={id}
              className={joinClasses('frame-nav-btn', screen === id && !tool && 'is-current')}
              onClick={() => goScreen(id)}
            >
              {t(`shell.nav.${id}`)}
            </button>
          ))}
        </nav>
        <input
          className="frame-search"
          type="search"
          value={query}
          placeholder={t('shell.search.placeholder')}
          aria-label={t('shell.search.aria')}
          onChange={(event) => search(event.target.value)}
        />
        <span className="frame-spacer" />
        <button
          type="button"
          className="icon-btn"
          aria-label={t('shell.aria.toggleTheme')}
          title={theme === 'light' ? t('shell.win.toDark') : t('shell.win.toLight')}
          onClick={() => setTheme(theme === 'light' ? 'dark' : 'light')}
        >
          {theme === 'light' ? <Moon size={15} aria-hidden="true" /> : <Sun size={15} aria-hidden="true" />}
        </button>
        <button type="button" className="icon-btn" aria-label={t('shell.win.minimize')} title={t('shell.win.minimize')} onClick={() => windowOperation('minimize')}>
          <Minus size={15} aria-hidden="true" />
        </button>
        <button type="button" className="icon-btn" aria-label={t('shell.win.maximize')} title={t('shell.win.maximize')} onClick={() => windowOperation('toggle_maximize')}>
          <Square size={13} aria-hidden="true" />
        </button>
        <button type="button" className="icon-btn is-close" aria-label={t('shell.win.close')} title={t('shell.win.close')} onClick={() => windowOperation('close')}>
          <X size={15} aria-hidden="true" />
        </button>
      </header>
      <main className="frame-content" key={tool ? `tool:${tool.id}` : screen}>
        {content}
      </main>
    </div>
  );
}
