import { startPages } from './app/start';

startPages();
