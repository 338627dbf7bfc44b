import { useState } from 'preact/hooks';
import type { ScreenWakeLock } from './screenWakeLock';

/** The web app's "Keep screen on" switch, under the calculator's title. */
export function KeepScreenOnSwitch({
  lock,
  onChange,
}: {
  lock: ScreenWakeLock;
  onChange: (on: boolean) => void;
}) {
  const [on, setOn] = useState(lock.on);
  const toggle = () => {
    lock.set(!on);
    setOn(!on);
    onChange(!on);
  };
  return (
    <button type="button" role="switch" aria-checked={on} class="screen-switch" onClick={toggle}>
      <span class="screen-switch-track" aria-hidden="true" />
      Keep screen on
    </button>
  );
}
