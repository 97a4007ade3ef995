import './styles';
import { bootPage } from '../host/boot';
import { pages } from './pages';
import { installPageStrings } from './strings';

/** Runs once per window when the bundle loads. */
export function startPages(): void {
  installPageStrings();
  bootPage(pages);
}
