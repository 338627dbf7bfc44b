import { hydrate } from 'preact';
import { CalculatorApp } from './app/CalculatorApp';
import './theme.css';

// The built page arrives with the calculator's first state already drawn and
// inert; the app takes that markup over and only then answers input.
const root = document.getElementById('root')!;
hydrate(<CalculatorApp />, root);
root.removeAttribute('inert');
