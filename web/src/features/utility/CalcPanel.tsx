import { Delete } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { evaluateExpression, type CalcProblem } from './calcEval';
import './utility.css';

const keypad = ['7', '8', '9', '/', '4', '5', '6', '*', '1', '2', '3', '-', '0', '.', '%', '+', '(', ')', '^', 'C'] as const;
const historySize = 10;

/** The message of a problem in the current language. */
function problemText(problem: CalcProblem): string {
  switch (problem.kind) {
    case 'divZero':
      return translate('panel.calc.err.divZero');
    case 'bracket':
      return translate('panel.calc.err.bracket');
    case 'negSqrt':
      return translate('panel.calc.err.negSqrt');
    case 'fn':
      return translate('panel.calc.err.fn', { name: problem.name });
    case 'char':
      return translate('panel.calc.err.char', { n: problem.position, c: problem.char ?? translate('panel.calc.err.end') });
    case 'extra':
      return translate('panel.calc.err.extra', { rest: problem.rest });
    case 'notNumber':
      return translate('panel.calc.err.notNumber');
  }
}

export function CalcPanel() {
  const { t } = useLang();
  const exprId = useId();
  const [expression, setExpression] = useState('');
  const [history, setHistory] = useState<readonly string[]>([]);
  // Evaluated on every render, so a change of language rewords the message too.
  const outcome = evaluateExpression(expression);
  const valueText = outcome.kind === 'value' ? outcome.text : '';

  const equals = () => {
    if (outcome.kind !== 'value') return;
    setHistory((before) => [`${expression} = ${outcome.text}`, ...before].slice(0, historySize));
    setExpression(outcome.text);
  };

  let live = '\u00a0';
  if (outcome.kind === 'error') live = problemText(outcome.problem);
  else if (outcome.kind === 'value') live = `= ${outcome.text}`;

  return (
    <>
      <div className="field">
        <label className="field-label" htmlFor={exprId}>
          {t('panel.calc.expr.label')}
        </label>
        <input
          id={exprId}
          type="text"
          className="line-input mono ut-expr"
          value={expression}
          placeholder="0"
          spellCheck={false}
          autoComplete="off"
          onChange={(event) => setExpression(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            equals();
          }}
        />
        <div className={outcome.kind === 'error' ? 'ut-live is-error' : 'ut-live'} aria-live="polite">
          {live}
        </div>
      </div>
      <div className="ut-keypad">
        {keypad.map((key) => (
          <button
            type="button"
            key={key}
            className={key === 'C' ? 'ut-key is-clear' : 'ut-key'}
            onClick={() => setExpression((now) => (key === 'C' ? '' : now + key))}
          >
            {key}
          </button>
        ))}
      </div>
      <ActionsRow hint={t('panel.calc.hint')}>
        <button type="button" className="primary-btn" disabled={outcome.kind !== 'value'} onClick={equals}>
          <span>{t('panel.calc.equals')}</span>
        </button>
        <button
          type="button"
          className="ghost-btn"
          disabled={expression === ''}
          onClick={() => setExpression((now) => now.slice(0, -1))}
        >
          <Delete size={14} aria-hidden="true" />
          <span>{t('panel.calc.backspace')}</span>
        </button>
        <CopyButton text={valueText} label={t('panel.calc.copy')} />
      </ActionsRow>
      {history.length > 0 ? (
        <div className="field">
          <span className="field-label">{t('panel.calc.history')}</span>
          <ol className="ut-history">
            {history.map((entry, place) => (
              <li key={`${history.length - place}`}>{entry}</li>
            ))}
          </ol>
        </div>
      ) : null}
    </>
  );
}
