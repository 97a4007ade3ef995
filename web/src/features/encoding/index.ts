import type { FeatureModule } from '../../tools/features';
import { Base64Panel } from './Base64Panel';
import { ColorPanel } from './ColorPanel';
import { encodingTexts } from './encodingTexts';
import { JsonPanel } from './JsonPanel';
import { PasswordPanel } from './PasswordPanel';
import { TimestampPanel } from './TimestampPanel';
import { UrlPanel } from './UrlPanel';

/** The encoding tools that work inside the page: JSON, URL, Base64, timestamps, colours and passwords. */
export const encodingFeature: FeatureModule<typeof encodingTexts> = {
  name: 'encoding',
  texts: encodingTexts,
  panels: {
    json: JsonPanel,
    url: UrlPanel,
    base64: Base64Panel,
    timestamp: TimestampPanel,
    color: ColorPanel,
    password: PasswordPanel,
  },
};
