import { hydrate, render } from 'preact';
import { keepEarlyInput } from './earlyInput';
import './theme.css';

// Clicks and keys on the first state, before the app answers them, are kept and
// played once it does.
const playEarlyInput = keepEarlyInput();

// The built page arrives with the calculator's first state drawn and inert. The
// app and the engine under it are loaded once that state is on screen (a frame
// has begun after the first one), so their start-up does not hold back the first
// paint; the app then takes the markup over and only then answers input. A page
// that is not being drawn (a hidden window) goes on after a short wait instead.
await new Promise((painted) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(painted)));
  setTimeout(painted, 200);
});
const { CalculatorApp } = await import('./app/CalculatorApp');
const root = document.getElementById('root')!;
// The development server's document comes without the first state.
(root.hasChildNodes() ? hydrate : render)(<CalculatorApp />, root);
root.removeAttribute('inert');
await playEarlyInput();
