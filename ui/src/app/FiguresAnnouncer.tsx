import { useEffect, useRef, useState } from 'preact/hooks';

// Figures are read once the user pauses: a held stepper arrow or a number typed
// key by key is one change to a listener, not a figure per step.
const SETTLE_MS = 500;

/**
 * An unseen polite status line that a screen reader reads after the user changes
 * something: what the last change of a pause brought (`change.text`), once. It
 * says nothing at start-up, when nobody has changed anything yet. Each change
 * (a new `change`) empties it first, so the same words are read again after a
 * change that leads back to them.
 */
export function FiguresAnnouncer({ change }: { change: { text: string } }) {
  const [text, setText] = useState('');
  const started = useRef(false);
  useEffect(() => {
    if (!started.current) {
      started.current = true;
      return;
    }
    setText('');
    const timer = setTimeout(() => setText(change.text), SETTLE_MS);
    return () => clearTimeout(timer);
  }, [change]);
  return (
    <p class="visually-hidden" role="status">
      {text}
    </p>
  );
}
