import type { FeatureModule } from '../../tools/features';
import { encodingTexts } from './encodingTexts';

/** The encoding tools that work inside the page: JSON, URL, Base64, timestamps, colours and passwords. */
export const encodingFeature: FeatureModule<typeof encodingTexts> = {
  name: 'encoding',
  texts: encodingTexts,
  panels: {
    json: () => import('./JsonPanel').then((m) => m.JsonPanel),
    url: () => import('./UrlPanel').then((m) => m.UrlPanel),
    base64: () => import('./Base64Panel').then((m) => m.Base64Panel),
    timestamp: () => import('./TimestampPanel').then((m) => m.TimestampPanel),
    color: () => import('./ColorPanel').then((m) => m.ColorPanel),
    password: () => import('./PasswordPanel').then((m) => m.PasswordPanel),
  },
};
