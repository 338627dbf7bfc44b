/**
 * Keeps the phone's screen on while the app is shown, when the player asks for it:
 * a phone lying on the table would otherwise lock after its timeout. The browser
 * lets the lock go whenever the app is hidden; it is taken again when the app
 * comes back. Where the browser has no Screen Wake Lock API there is nothing to offer.
 */
export interface ScreenWakeLock {
  readonly on: boolean;
  set(on: boolean): void;
}

export const screenWakeLockSupported = () =>
  typeof navigator !== 'undefined' && 'wakeLock' in navigator;

export function screenWakeLock(on: boolean): ScreenWakeLock {
  let wanted = on;
  let held: WakeLockSentinel | null = null;

  const take = async () => {
    if (!wanted || held || document.visibilityState !== 'visible') return;
    try {
      const sentinel = await navigator.wakeLock.request('screen');
      // Let go of at once if the player turned it off while it was being taken.
      if (!wanted) return void sentinel.release();
      held = sentinel;
      sentinel.addEventListener('release', () => {
        if (held === sentinel) held = null;
      });
    } catch {
      // Refused (low battery, a power saving mode): the screen locks as it always did.
    }
  };
  const letGo = () => {
    const sentinel = held;
    held = null;
    void sentinel?.release();
  };

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') void take();
    else letGo();
  });
  void take();

  return {
    get on() {
      return wanted;
    },
    set(next) {
      wanted = next;
      if (next) void take();
      else letGo();
    },
  };
}
