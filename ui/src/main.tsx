import { hydrate, render } from 'preact';
import type { AppState } from './app/state';
import { keepEarlyInput } from './earlyInput';
import { boundEditHistory } from './editHistory';
import { desktopShell } from './shell/desktopShell';
import { RecoveredNotice } from './shell/RecoveredNotice';
import './theme.css';

// Clicks and keys on the first state, before the app answers them, are kept and
// played once it does.
const playEarlyInput = keepEarlyInput();
boundEditHistory();

// The built page arrives with the calculator's first state drawn and inert. The
// app and the engine under it are loaded once that state is on screen (a frame
// has begun after the first one), so their start-up does not hold back the first
// paint; the app then takes the markup over and only then answers input. A page
// that is not being drawn (a hidden window) goes on after a short wait instead.
await new Promise((painted) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(painted)));
  setTimeout(painted, 200);
});
// In a desktop window the shell may hold the table from before the page's
// process died; the page then starts from it instead of the first state.
const shell = desktopShell();
const { CalculatorApp, decodeTable, encodeTable } = await import('./shell/late');
const kept = shell?.keptText ? decodeTable(shell.keptText) : null;
const onState = shell ? (state: AppState) => shell.hand(encodeTable(state)) : undefined;
const root = document.getElementById('root')!;
if (kept) {
  // Input on the first state was meant for another table: it is not played.
  await playEarlyInput(false);
  root.replaceChildren();
  render(<CalculatorApp start={kept} onState={onState} />, root);
  const notice = document.createElement('div');
  document.body.append(notice);
  render(<RecoveredNotice />, notice);
  root.removeAttribute('inert');
} else {
  // The development server's document comes without the first state.
  (root.hasChildNodes() ? hydrate : render)(<CalculatorApp onState={onState} />, root);
  root.removeAttribute('inert');
  await playEarlyInput();
}
