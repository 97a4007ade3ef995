import { useEffect, useReducer, useRef, useState } from 'react';
import { useLang } from '../host/lang';
import { useTheme } from '../host/theme';
import { useBackendEvent } from '../host/useBackendEvent';
import { joinClasses } from '../kit/joinClasses';
import { toolName } from '../tools/labels';
import type { ClipItem, FeatureScreens } from '../tools/mainScreens';
import { PanelBoundary } from '../tools/PanelBoundary';
import type { ToolPanels } from '../tools/panels';
import { findTool } from '../tools/registry';
import { frameReducer, initialFrame, recordAtPlace } from './frameState';
import { frameTitle } from './frameTitle';
import { mainStart, startItem } from './mainStart';
import { PlaceholderScreen } from './PlaceholderScreen';
import { QuitDialog } from './QuitDialog';
import { ResizeZones } from './ResizeZones';
import { SettingsPage } from './settings/SettingsPage';
import { Sidebar } from './Sidebar';
import { TitleBar } from './TitleBar';
import { ToastLine } from './Toast';
import { ToolPage } from './toolPages/ToolPage';
import { ToolsHome } from './toolPages/ToolsHome';
import { hotkeyToastMs, useToast, windowErrorToastMs } from './useToast';
import { runWindowButton, toggleMaximizeQuietly, useMaximized, type WindowButton } from './windowOps';
import './frame.css';

interface HotkeyDone {
  toolId?: unknown;
  ok?: unknown;
  message?: unknown;
}

interface ScreenRequest {
  screen?: unknown;
}

export interface MainPageProps {
  /** The screens the features draw. */
  screens: FeatureScreens;
  /** Each tool's panel, for the tool pages. */
  panels: ToolPanels;
  /** What the features start with the main window; runs once. */
  onStart: () => void;
}

/** The main window: its own frame around one of the five screens, a record or a tool page. */
export function MainPage({ screens, panels, onStart }: MainPageProps) {
  const { t } = useLang();
  const { theme, setTheme } = useTheme();
  const clipboard = screens.clipboard;
  const history = clipboard.useHistory();
  const { items } = history;
  const [state, dispatch] = useReducer(frameReducer, undefined, () => {
    const start = mainStart(window.location.search);
    return initialFrame(start.screen, start.tool);
  });
  const [startPlace] = useState(() => startItem(window.location.search));
  const searchRef = useRef<HTMLInputElement | null>(null);
  const { toast, show } = useToast();
  const { maximized, refresh: refreshMaximized } = useMaximized();

  // What the features start with the main window (the service sign-in) runs once.
  const startRef = useRef(onStart);
  useEffect(() => {
    startRef.current();
  }, []);

  // The record named by the address opens once the history holds it.
  const itemsRef = useRef(items);
  itemsRef.current = items;
  useEffect(() => {
    const record = recordAtPlace(itemsRef.current, startPlace);
    if (record) dispatch({ type: 'openRecord', record });
  }, [items.length, startPlace]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'k') {
        event.preventDefault();
        searchRef.current?.focus();
        searchRef.current?.select();
      } else if (event.key === 'Escape') {
        dispatch({ type: 'escape' });
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  useBackendEvent<HotkeyDone | null>('hotkey://done', (payload) => {
    const tool = typeof payload?.toolId === 'string' ? findTool(payload.toolId) : undefined;
    const name = tool ? toolName(tool) : t('shell.common.tool');
    const message = typeof payload?.message === 'string' ? payload.message : '';
    show({ ok: payload?.ok === true, text: t('shell.toast.hotkey', { name, message }) }, hotkeyToastMs);
  });

  useBackendEvent<ScreenRequest | null>('ui://screen', (payload) => {
    dispatch({ type: 'external', screen: payload?.screen });
  });

  const pressWindowButton = (button: WindowButton) => {
    void runWindowButton(button).then((failure) => {
      if (failure !== null) show({ ok: false, text: failure }, windowErrorToastMs);
      else if (button === 'maximize') refreshMaximized();
    });
  };

  // Turns recording on; never off, whatever the shown state was when the click was made.
  const enableRecording = () => {
    if (!history.enabled) void history.toggle();
  };

  const { screen, record, quitOpen, drawerOpen } = state;
  const tool = state.tool ? findTool(state.tool) : undefined;
  const openRecord = (item: ClipItem) => dispatch({ type: 'openRecord', record: item });

  let content;
  if (record) {
    content = (
      <PanelBoundary>
        <clipboard.RecordView item={record} items={items} onSelect={openRecord} onCopy={clipboard.copyRecordText} />
      </PanelBoundary>
    );
  } else if (tool) {
    content = <ToolPage tool={tool} panels={panels} onOpenTool={(id) => dispatch({ type: 'openTool', tool: id })} />;
  } else if (screen === 'clipboard') {
    content = <clipboard.Screen items={items} query={state.query} onOpen={openRecord} enabled={history.enabled} onEnable={enableRecording} />;
  } else if (screen === 'tools') {
    content = <ToolsHome query={state.query} cat={state.filter} onOpen={(id) => dispatch({ type: 'openTool', tool: id })} />;
  } else if (screen === 'settings') {
    content = (
      <SettingsPage
        theme={theme}
        onTheme={setTheme}
        enabled={history.enabled}
        onToggle={() => void history.toggle()}
        count={items.length}
        onClear={() => void history.clear()}
        onQuit={() => dispatch({ type: 'quitDialog', open: true })}
      />
    );
  } else if (screen === 'agent' && screens.agent) {
    content = (
      <PanelBoundary>
        <screens.agent.Screen onGoAccount={() => dispatch({ type: 'nav', screen: 'account' })} />
      </PanelBoundary>
    );
  } else if (screen === 'account' && screens.account) {
    content = (
      <PanelBoundary>
        <screens.account.Screen />
      </PanelBoundary>
    );
  } else {
    content = <PlaceholderScreen screen={screen} />;
  }
  const contentKey = `${screen}|${record ? record.ts : ''}|${tool ? tool.id : ''}|${state.filter}`;

  return (
    <div className={joinClasses('frame', drawerOpen && 'drawer-open')}>
      <Sidebar
        state={state}
        recordCount={items.length}
        recording={history.enabled}
        searchRef={searchRef}
        onSearch={(text) => dispatch({ type: 'search', text })}
        onCategory={(category) => dispatch({ type: 'category', category })}
        onScreen={(next) => dispatch({ type: 'nav', screen: next })}
        onEnableRecording={enableRecording}
      />
      {drawerOpen ? <div className="drawer-backdrop" onClick={() => dispatch({ type: 'drawer', open: false })} /> : null}
      <div className="frame-main">
        <TitleBar
          heading={frameTitle({ screen, record, tool: tool ? tool.id : null }, items, clipboard.kindLabelOf)}
          showBack={record !== null || tool !== undefined}
          exportState={screen !== 'clipboard' || record ? 'absent' : items.length === 0 ? 'disabled' : 'enabled'}
          theme={theme}
          maximized={maximized}
          onOpenNav={() => dispatch({ type: 'drawer', open: true })}
          onBack={() => dispatch({ type: 'back' })}
          onExport={() => void clipboard.exportRecords(items)}
          onTheme={() => setTheme(theme === 'light' ? 'dark' : 'light')}
          onWindowButton={pressWindowButton}
          onToggleMaximize={() => void toggleMaximizeQuietly().then(refreshMaximized)}
        />
        <main className="frame-content" key={contentKey}>
          {content}
        </main>
      </div>
      <ResizeZones />
      <ToastLine toast={toast} />
      {quitOpen ? <QuitDialog onCancel={() => dispatch({ type: 'quitDialog', open: false })} /> : null}
    </div>
  );
}
