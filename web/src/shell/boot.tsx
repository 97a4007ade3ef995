import { createRoot } from 'react-dom/client';
import { MainPage } from './MainPage';

export function bootPage(): void {
  const root = document.getElementById('root');
  if (!root) return;
  createRoot(root).render(<MainPage />);
}
