import { Bookmark } from 'lucide-react';
import { useState } from 'react';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';

export interface FavoriteToggleProps {
  checked: boolean;
  /** The number of stored favourites. */
  count: number;
  onChange: (checked: boolean) => void;
}

const rays = [0, 45, 90, 135, 180, 225, 270, 315];

/** The favourite check box, with a count reel and a burst of rays when it turns on. */
export function FavoriteToggle({ checked, count, onChange }: FavoriteToggleProps) {
  const { t } = useLang();
  // Only a change made here plays the burst, not a mark the record already had.
  const [changed, setChanged] = useState(false);
  const before = checked ? count - 1 : count;
  const after = checked ? count : count + 1;
  return (
    <label className={joinClasses('clip-fav-toggle', checked && 'is-on', checked && changed && 'is-bursting')}>
      <input
        type="checkbox"
        checked={checked}
        aria-label={checked ? t('shell.aria.unfavorite') : t('shell.aria.favorite')}
        onChange={(event) => {
          setChanged(true);
          onChange(event.target.checked);
        }}
      />
      <span className="clip-fav-icon" aria-hidden="true">
        <Bookmark size={15} />
        <span className="clip-fav-burst">
          {rays.map((angle) => (
            <span key={angle} style={{ transform: `rotate(${angle}deg)` }} />
          ))}
        </span>
      </span>
      <span className="clip-fav-text">{checked ? t('shell.fav.on') : t('shell.fav.off')}</span>
      <span className="clip-fav-reel" aria-hidden="true">
        <span className="clip-fav-reel-track">
          <span>{before}</span>
          <span>{after}</span>
        </span>
      </span>
    </label>
  );
}
