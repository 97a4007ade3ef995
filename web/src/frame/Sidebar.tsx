import {
  Bot,
  Braces,
  CaseSensitive,
  Clipboard,
  FolderCog,
  Image,
  LayoutGrid,
  Search,
  Settings,
  Timer,
  UserRound,
  type LucideIcon,
} from 'lucide-react';
import type { RefObject } from 'react';
import { useLang } from '../host/lang';
import { joinClasses } from '../kit/joinClasses';
import { categoryLabel } from '../tools/labels';
import { toolCategories, toolList, type ToolCategory } from '../tools/registry';
import type { FrameState } from './frameState';
import { Logo } from './Logo';
import type { ScreenId } from './mainStart';

const categoryIcons: Readonly<Record<ToolCategory, LucideIcon>> = {
  办公辅助: Clipboard,
  文字处理: CaseSensitive,
  编码工具: Braces,
  图片处理: Image,
  文件处理: FolderCog,
  效率生活: Timer,
};

const toolCountByCategory = new Map<string, number>(
  toolCategories.map((category) => [category, toolList.filter((tool) => tool.category === category).length]),
);

export interface SidebarProps {
  state: FrameState;
  recordCount: number;
  recording: boolean;
  searchRef: RefObject<HTMLInputElement | null>;
  onSearch: (text: string) => void;
  onCategory: (category: ToolCategory) => void;
  onScreen: (screen: ScreenId) => void;
  onEnableRecording: () => void;
}

interface NavItemProps {
  icon: LucideIcon;
  label: string;
  count?: number;
  selected: boolean;
  onClick: () => void;
}

function NavItem({ icon: Icon, label, count, selected, onClick }: NavItemProps) {
  return (
    <button
      type="button"
      className={joinClasses('side-item', selected && 'is-selected')}
      aria-current={selected ? 'page' : undefined}
      onClick={onClick}
    >
      <Icon size={15} aria-hidden="true" />
      <span className="side-item-label">{label}</span>
      {count !== undefined ? <span className="side-item-count">{count}</span> : null}
    </button>
  );
}

/** The brand, the search box, the tool categories, the main screens and the recording state. */
export function Sidebar({ state, recordCount, recording, searchRef, onSearch, onCategory, onScreen, onEnableRecording }: SidebarProps) {
  const { t } = useLang();
  const { screen, record, tool, filter } = state;
  const onScreenPlain = (id: ScreenId) => screen === id && !record && !tool;
  return (
    <aside className={joinClasses('sidebar', state.drawerOpen && 'is-open')} aria-label={t('shell.aria.sidebar')}>
      <div className="side-brand" data-drag-region="">
        <Logo />
        <span className="side-brand-name">{t('shell.brand')}</span>
        <span className="side-brand-local">
          <span className="dot is-accent" aria-hidden="true" />
          {t('shell.brand.local')}
        </span>
      </div>
      <div className="side-search">
        <Search size={14} aria-hidden="true" />
        <input
          ref={searchRef}
          type="text"
          value={state.query}
          placeholder={t('shell.search.placeholder')}
          aria-label={t('shell.search.aria')}
          spellCheck={false}
          onChange={(event) => onSearch(event.target.value)}
        />
        <kbd>Ctrl K</kbd>
      </div>
      <div className="side-scroll">
        <div className="side-label">
          <span>{t('shell.nav.categories')}</span>
          <span>{toolList.length}</span>
        </div>
        <nav className="side-group" aria-label={t('shell.aria.categories')}>
          {toolCategories.map((category) => (
            <NavItem
              key={category}
              icon={categoryIcons[category]}
              label={categoryLabel(category)}
              count={toolCountByCategory.get(category)}
              selected={screen === 'tools' && !tool && filter === category}
              onClick={() => onCategory(category)}
            />
          ))}
        </nav>
        <div className="side-label">
          <span>{t('shell.nav.workbench')}</span>
        </div>
        <nav className="side-group" aria-label={t('shell.aria.mainPages')}>
          <NavItem
            icon={Clipboard}
            label={t('shell.nav.clipboard')}
            count={recordCount}
            selected={screen === 'clipboard' && !record}
            onClick={() => onScreen('clipboard')}
          />
          <NavItem
            icon={LayoutGrid}
            label={t('shell.nav.tools')}
            count={toolList.length}
            selected={screen === 'tools' && !tool && filter === 'all'}
            onClick={() => onScreen('tools')}
          />
          <NavItem icon={Bot} label={t('shell.nav.agent')} selected={onScreenPlain('agent')} onClick={() => onScreen('agent')} />
          <NavItem icon={UserRound} label={t('shell.nav.account')} selected={onScreenPlain('account')} onClick={() => onScreen('account')} />
          <hr className="side-separator" />
          <NavItem icon={Settings} label={t('shell.nav.settings')} selected={onScreenPlain('settings')} onClick={() => onScreen('settings')} />
        </nav>
      </div>
      <div className="side-footer">
        {recording ? (
          <button type="button" className="side-status" disabled title={t('shell.nav.recording')}>
            <span className="dot is-accent" aria-hidden="true" />
            {t('shell.nav.savedJustNow')}
          </button>
        ) : (
          <button type="button" className="side-status is-paused" title={t('shell.nav.enableHint')} onClick={onEnableRecording}>
            <span className="dot is-danger" aria-hidden="true" />
            {t('shell.nav.pausedEnable')}
          </button>
        )}
      </div>
    </aside>
  );
}
