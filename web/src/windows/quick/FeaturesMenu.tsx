import { Clipboard, Pause, Play, type LucideIcon } from 'lucide-react';
import { useLang } from '../../host/lang';

interface FeatureItemProps {
  label: string;
  title: string;
  Icon: LucideIcon;
  disc: 'brass' | 'ink';
  name: string;
  onClick: () => void;
}

function FeatureItem({ label, title, Icon, disc, name, onClick }: FeatureItemProps) {
  return (
    <button type="button" className={`quick-item is-${name}`} title={title} onClick={onClick}>
      <span className="quick-chip">{label}</span>
      <span className={`quick-disc is-${disc}`}>
        <Icon size={16} aria-hidden="true" />
      </span>
    </button>
  );
}

interface FeaturesMenuProps {
  recording: boolean;
  onOpenClipboard: () => void;
  onToggleRecording: () => void;
}

/** The quick actions, opened by a single click on the ball. */
export function FeaturesMenu({ recording, onOpenClipboard, onToggleRecording }: FeaturesMenuProps) {
  const { t } = useLang();
  const switchLabel = t(recording ? 'shell.quick.pause' : 'shell.quick.resume');
  return (
    <div className="quick-features">
      <div className="quick-items">
        <FeatureItem
          label={t('shell.quick.clipHistory')}
          title={t('shell.quick.openClipboard')}
          Icon={Clipboard} disc="brass"
          name="clipboard"
          onClick={onOpenClipboard}
        />
        <FeatureItem label={switchLabel} title={switchLabel} Icon={recording ? Pause : Play} disc="ink" name="recording" onClick={onToggleRecording} />
      </div>
      <div className="quick-foot">{t('shell.quick.foot')}</div>
    </div>
  );
}
