import { hydrate, render } from 'preact';
import type { AppState } from './app/state';
import { keepEarlyInput } from './earlyInput';
import { boundEditHistory } from './editHistory';
import { keepKeyScrolling } from './scrollKeys';
import { desktopShell } from './shell/desktopShell';
import { RecoveredNotice } from './shell/RecoveredNotice';
import { KeepScreenOnSwitch } from './web/KeepScreenOnSwitch';
import { screenWakeLock, screenWakeLockSupported } from './web/screenWakeLock';
import { webKept, webTableStore } from './web/tableStore';
import './theme.css';

// Clicks and keys on the first state, before the app answers them, are kept and
// played once it does.
const playEarlyInput = keepEarlyInput();
boundEditHistory();
keepKeyScrolling(document.getElementById('root')!);

// The built page arrives with the calculator's first state drawn and inert. The
// app and the engine under it are loaded once that state is on screen (a frame
// has begun after the first one), so their start-up does not hold back the first
// paint; the app then takes the markup over and only then answers input. A page
// that is not being drawn (a hidden window) goes on after a short wait instead.
await new Promise((painted) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(painted)));
  setTimeout(painted, 200);
});
// Where the table is kept for a later start: in a desktop window the shell keeps
// it in memory in case the page's process dies; the installed web app keeps it
// on the device. The page then starts from it instead of the first state.
const shell = desktopShell();
const keeper = shell ?? (import.meta.env.MODE === 'web' ? webTableStore() : null);
const { CalculatorApp, decodeTable, encodeTable } = await import('./shell/late');
const kept = keeper?.keptText ? decodeTable(keeper.keptText) : null;
const onState = keeper ? (state: AppState) => keeper.hand(encodeTable(state)) : undefined;
// The installed web app offers to keep the phone's screen on, where the browser can.
const hostControls = (() => {
  if (import.meta.env.MODE !== 'web' || !screenWakeLockSupported()) return undefined;
  const choice = webKept('corvantis.keep-screen-on');
  const lock = screenWakeLock(choice.keptText === 'on');
  return <KeepScreenOnSwitch lock={lock} onChange={(on) => choice.hand(on ? 'on' : 'off')} />;
})();
const root = document.getElementById('root')!;
if (kept) {
  // A host that brings a table back may keep the first state from being painted
  // (the desktop shell on Linux does): input made meanwhile was then meant for
  // the table that comes back and is played on it. Input on a painted first
  // state was meant for another table and is not played.
  const firstStateHidden = getComputedStyle(root).visibility === 'hidden';
  if (!firstStateHidden) await playEarlyInput(false);
  root.replaceChildren();
  render(<CalculatorApp start={kept} onState={onState} hostControls={hostControls} />, root);
  if (shell) {
    const notice = document.createElement('div');
    document.body.append(notice);
    render(<RecoveredNotice />, notice);
  }
  root.removeAttribute('inert');
  if (firstStateHidden) await playEarlyInput();
} else {
  // The development server's document comes without the first state.
  (root.hasChildNodes() ? hydrate : render)(
    <CalculatorApp onState={onState} hostControls={hostControls} />,
    root,
  );
  root.removeAttribute('inert');
  await playEarlyInput();
}
