import './host/base.css';
import { bootPage } from './host/boot';

bootPage();
