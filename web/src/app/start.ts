// The shared stylesheets come first, so every page's own rules follow them in the cascade.
import '../host/base.css';
import '../kit/kit.css';
import { bootPage } from '../host/boot';
import { pages } from './pages';
import { installPageStrings } from './strings';

/** Runs once per window when the bundle loads. */
export function startPages(): void {
  installPageStrings();
  bootPage(pages);
}
