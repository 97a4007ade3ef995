import { LogIn, LogOut } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { errorText } from '../../host/bridge';
import { useLang } from '../../host/lang';
import { BanNotice, isAuthError, loadMe, onAuthChange, signOut, startBrowserSignIn, type BrowserSignIn, type MeAnswer } from '../../services';
import { formatUserCode } from './formatUserCode';
import './account.css';

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="account-row">
      <span className="account-row-label">{label}</span>
      <span className="account-row-value">{children}</span>
    </div>
  );
}

/** A field of the account answer as a row shows it: texts and numbers as they are, anything else as nothing. */
function shownField(value: unknown): string {
  return typeof value === 'string' || typeof value === 'number' ? String(value) : '';
}

/** The state of the user's account with the online service; signs in through the browser and out. */
export function AccountScreen() {
  const { t } = useLang();
  const [me, setMe] = useState<MeAnswer | null>(null);
  const [signedOut, setSignedOut] = useState(false);
  const [error, setError] = useState('');
  const [timedOut, setTimedOut] = useState(false);
  const [busy, setBusy] = useState(false);
  const [attempt, setAttempt] = useState<BrowserSignIn | null>(null);

  // Loads can overlap (the screen opens while a sign-in completes): only the latest one shows.
  const latestLoad = useRef(0);
  const reload = useCallback(() => {
    const load = ++latestLoad.current;
    loadMe().then(
      (answer) => {
        if (load !== latestLoad.current) return;
        setMe(answer);
        setSignedOut(false);
        setError('');
      },
      (failure: unknown) => {
        if (load !== latestLoad.current) return;
        setError(errorText(failure));
        if (isAuthError(failure)) {
          setMe(null);
          setSignedOut(true);
        }
      },
    );
  }, []);

  useEffect(() => {
    reload();
    return onAuthChange(reload);
  }, [reload]);

  const signIn = async () => {
    setBusy(true);
    setError('');
    setTimedOut(false);
    try {
      const started = await startBrowserSignIn();
      setAttempt(started);
      const { status } = await started.result;
      setAttempt(null);
      // "done" needs nothing here: the sign-in announces itself and the account reloads.
      if (status === 'expired' || status === 'used') setTimedOut(true);
    } catch (failure) {
      setAttempt(null);
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  };

  const signOutNow = () => {
    signOut().catch((failure: unknown) => setError(errorText(failure)));
  };

  let card;
  if (!me && !signedOut) {
    card = <p className="account-note">{t('shell.account.loading')}</p>;
  } else if (me?.registered === true) {
    card = (
      <>
        <Row label={t('shell.account.mobile')}>{shownField(me.mobile)}</Row>
        <button type="button" className="account-btn" onClick={signOutNow}>
          <LogOut size={14} aria-hidden="true" />
          {t('shell.account.logout')}
        </button>
      </>
    );
  } else {
    card = (
      <>
        <Row label={t('shell.account.status')}>{t('shell.account.guest')}</Row>
        <p className="account-note">{t('shell.account.needSignIn')}</p>
        {attempt ? (
          <div className="account-code-box">
            <span className="account-code-label">{t('shell.account.code.label')}</span>
            <span className="account-code">{formatUserCode(attempt.user_code)}</span>
            <span className="account-code-hint">{t('shell.account.code.hint')}</span>
            <span className="account-note">{t('shell.account.waiting')}</span>
            <button type="button" className="account-btn" onClick={attempt.cancel}>
              {t('shell.common.cancel')}
            </button>
          </div>
        ) : (
          <button type="button" className="account-btn is-primary" disabled={busy} onClick={() => void signIn()}>
            <LogIn size={14} aria-hidden="true" />
            {t('shell.account.login')}
          </button>
        )}
      </>
    );
  }

  return (
    <div className="account-page">
      <BanNotice me={me} onDone={reload} />
      <section className="account-card">
        <h2 className="account-card-title">{t('shell.account.card.account')}</h2>
        {card}
        {timedOut ? (
          <p className="account-error" role="alert">
            {t('shell.account.err.timeout')}
          </p>
        ) : null}
        {error ? (
          <p className="account-error" role="alert">
            {error}
          </p>
        ) : null}
      </section>
    </div>
  );
}
