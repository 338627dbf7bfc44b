import { useEffect, useRef, useState } from 'preact/hooks';
import type { SummaryFigure } from '../common/SummaryBlock';

// Figures are read once the user pauses: a held stepper arrow or a number typed
// key by key is one change to a listener, not a figure per step.
const SETTLE_MS = 500;

const spoken = (figures: readonly SummaryFigure[]) =>
  figures.map((f) => `${f.label} ${f.value}`).join(', ');

/**
 * An unseen polite status line that a screen reader reads after the user changes
 * something: the shown mode's summary figures, once. It says nothing at start-up,
 * when nobody has changed anything yet. Each change empties it first, so the same
 * figures are read again after a change that leads back to them.
 */
export function FiguresAnnouncer({ figures }: { figures: readonly SummaryFigure[] }) {
  const [text, setText] = useState('');
  const started = useRef(false);
  useEffect(() => {
    if (!started.current) {
      started.current = true;
      return;
    }
    setText('');
    const timer = setTimeout(() => setText(spoken(figures)), SETTLE_MS);
    return () => clearTimeout(timer);
  }, [figures]);
  return (
    <p class="visually-hidden" role="status">
      {text}
    </p>
  );
}
