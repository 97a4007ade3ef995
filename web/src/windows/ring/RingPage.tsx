import { useCallback, useEffect, useLayoutEffect, useReducer, useRef, useState, type ComponentType } from 'react';
import { errorText } from '../../host/bridge';
import { ringBack, ringFileMode, ringHide, ringInstant, ringInstantTools, ringOpenPanel } from '../../host/commands';
import { onDragDrop } from '../../host/dragDrop';
import { useRootClass, useStoredTheme } from '../../host/theme';
import { clearPending, setPendingFile, setPendingText } from '../../tools/handoff';
import { PanelBoundary } from '../../tools/PanelBoundary';
import { lazyComponent, type ToolPanels } from '../../tools/panels';
import { findTool, type ToolId, type ToolInfo } from '../../tools/registry';
import type { FileRingProps } from './file/FileRing';
import type { FileRingServices } from './file/services';
import { categoryIndexAt, dropPointToRing, ringCategories } from './ringGeometry';
import { RingPanel } from './RingPanel';
import { failedInstant, initialRingState, readInstantResult, ringReducer, type RingPageState } from './ringState';
import { RingView } from './RingView';
import { useRingStatus } from './useRingStatus';
import './ring.css';

export const panelSize = { width: 680, height: 540 } as const;
export const leaveDelayMs = 140;
export const leavingClass = 'zmr-leaving';

const categories = ringCategories();

export interface RingPageProps {
  /** Each tool's panel, shown in the panel view. */
  panels: Partial<ToolPanels>;
  /** Loads what the file mode needs from the features. */
  loadFileServices: () => Promise<FileRingServices>;
}

type FileModeProps = Omit<FileRingProps, 'services'>;

/** The file mode, whose script and services load with the first file dropped on the ring. */
function useFileMode(loadFileServices: () => Promise<FileRingServices>): ComponentType<FileModeProps> {
  const [FileMode] = useState(() =>
    lazyComponent(async () => {
      const [{ FileRing }, services] = await Promise.all([import('./file/FileRing'), loadFileServices()]);
      return function FileMode(props: FileModeProps) {
        return <FileRing {...props} services={services} />;
      };
    }),
  );
  return FileMode;
}

function ignoreFailure(): undefined {
  return undefined;
}

function send(call: Promise<unknown>): void {
  // Every ring command but the instant run is fire-and-forget: a failure changes nothing here.
  call.catch(ignoreFailure);
}

/** The category under a drag position, or null when the position is over none. */
function categoryUnder(position: { x: number; y: number } | undefined, root: HTMLElement | null): string | null {
  const point = dropPointToRing(position, root?.querySelector('.zmr-svg'));
  if (!point) return null;
  const index = categoryIndexAt(point.x, point.y, categories.length);
  return index >= 0 ? categories[index].name : null;
}

/**
 * The ring window's page: the tool ring at the cursor, a tool's panel, or the file mode. It
 * follows the backend's showings and resets on each one.
 */
export function RingPage({ panels, loadFileServices }: RingPageProps) {
  const FileMode = useFileMode(loadFileServices);
  useRootClass('ring-root');
  useStoredTheme();
  const [state, dispatch] = useReducer(ringReducer, undefined, initialRingState);
  const current = useRef<RingPageState>(state);
  current.current = state;
  const rootRef = useRef<HTMLDivElement>(null);
  const hideTimer = useRef<number | null>(null);

  useRingStatus(dispatch);

  useEffect(() => {
    ringInstantTools().then((ids) => {
      if (Array.isArray(ids)) dispatch({ type: 'instantTools', ids: ids.filter((id): id is string => typeof id === 'string') });
    }, ignoreFailure);
  }, []);

  // The backend's outside-click watcher leaves the ring open only while the file mode is busy.
  useEffect(() => {
    send(ringFileMode({ on: state.busy }));
  }, [state.busy]);

  useLayoutEffect(() => {
    document.documentElement.classList.toggle(leavingClass, state.leaving);
    // A new showing calls the pending hide off.
    if (!state.leaving && hideTimer.current !== null) {
      window.clearTimeout(hideTimer.current);
      hideTimer.current = null;
    }
  }, [state.leaving]);

  useEffect(
    () => () => {
      document.documentElement.classList.remove(leavingClass);
      if (hideTimer.current !== null) window.clearTimeout(hideTimer.current);
    },
    [],
  );

  const leave = useCallback(() => {
    dispatch({ type: 'leave' });
    if (hideTimer.current !== null) return;
    hideTimer.current = window.setTimeout(() => {
      hideTimer.current = null;
      send(ringHide());
    }, leaveDelayMs);
  }, []);

  const showPanel = useCallback((tool: ToolId) => {
    dispatch({ type: 'openPanel', tool });
    send(ringOpenPanel({ width: panelSize.width, height: panelSize.height }));
  }, []);

  const openPanel = useCallback(
    (tool: ToolId) => {
      setPendingText(current.current.clipboard);
      showPanel(tool);
    },
    [showPanel],
  );

  const openPanelWithFile = useCallback(
    (toolId: ToolId) => {
      const file = current.current.file;
      if (!findTool(toolId) || !file) return;
      clearPending();
      setPendingFile(file.path);
      showPanel(toolId);
    },
    [showPanel],
  );

  const back = useCallback(() => {
    dispatch({ type: 'back' });
    send(ringBack());
  }, []);

  const runTool = useCallback(
    (tool: ToolInfo) => {
      if (!current.current.instantTools.includes(tool.id)) {
        openPanel(tool.id);
        return;
      }
      const seq = current.current.mountKey;
      ringInstant({ toolId: tool.id }).then(
        (value) => dispatch({ type: 'instantResult', seq, tool: tool.id, result: readInstantResult(value) }),
        (error: unknown) => dispatch({ type: 'instantResult', seq, tool: tool.id, result: failedInstant(errorText(error)) }),
      );
    },
    [openPanel],
  );

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented || event.isComposing) return;
      if (current.current.view === 'panel') back();
      else leave();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [back, leave]);

  useEffect(
    () =>
      onDragDrop((event) => {
        if (event.type === 'drag-over') {
          const category = categoryUnder(event.position, rootRef.current);
          if (category !== null) dispatch({ type: 'dragOver', category });
        } else if (event.type === 'drag-leave') {
          dispatch({ type: 'dragLeave' });
        } else if (event.type === 'drag-drop') {
          const paths = (event.paths ?? []).filter((path) => typeof path === 'string' && path !== '');
          dispatch({ type: 'dropped', paths, category: categoryUnder(event.position, rootRef.current) });
        }
      }),
    [],
  );

  const onCategory = useCallback((name: string) => dispatch({ type: 'fileCategory', name }), []);
  const onBusy = useCallback((on: boolean) => dispatch({ type: 'busy', on }), []);
  const onHoverCategory = useCallback((name: string | null) => dispatch({ type: 'hoverCategory', name }), []);
  const onSelectCategory = useCallback((name: string) => dispatch({ type: 'selectCategory', name }), []);
  const onHoverTool = useCallback((id: ToolId | null) => dispatch({ type: 'hoverTool', id }), []);

  const panelTool = state.view === 'panel' && state.panelTool ? findTool(state.panelTool) : undefined;
  const view = panelTool ? 'panel' : state.file ? 'file' : 'ring';

  return (
    <div
      ref={rootRef}
      className={`zmr-page is-${view}`}
      data-view={view}
      data-seq={state.mountKey}
      data-category={state.file ? state.file.category : state.selected}
    >
      {panelTool ? (
        <RingPanel tool={panelTool} panels={panels} opening={state.panelOpening} onBack={back} onClose={leave} />
      ) : state.file ? (
        <PanelBoundary key={`${state.mountKey}:${state.file.path}`}>
          <FileMode
            path={state.file.path}
            category={state.file.category}
            dropCat={state.dropCategory}
            ignored={state.file.ignored}
            onCategory={onCategory}
            onOpenPanel={openPanelWithFile}
            onClose={leave}
            onBusy={onBusy}
          />
        </PanelBoundary>
      ) : (
        <RingView
          key={state.mountKey}
          categories={categories}
          selected={state.selected}
          hoveredCategory={state.hoveredCategory}
          hoveredTool={state.hoveredTool}
          dropCategory={state.dropCategory}
          instantTools={state.instantTools}
          result={state.result}
          clipboard={state.clipboard}
          hotkeyError={state.hotkeyError}
          onHoverCategory={onHoverCategory}
          onSelectCategory={onSelectCategory}
          onHoverTool={onHoverTool}
          onTool={runTool}
          onOpenPanel={openPanel}
          onClose={leave}
        />
      )}
    </div>
  );
}
