import './styles/base.css';
import { bootPage } from './shell/boot';

bootPage();
