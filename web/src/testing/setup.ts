// Every test file starts with the pages' joined string tables, as every window does.
import { installPageStrings } from '../app/strings';

installPageStrings();
