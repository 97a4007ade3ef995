import { bootPage } from './shell/boot';
import './styles/base.css';

bootPage();
