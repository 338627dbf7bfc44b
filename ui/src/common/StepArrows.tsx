import { useEffect, useRef } from 'preact/hooks';

interface Props {
  onStep: (direction: 1 | -1) => void;
}

// Held down, an arrow repeats like a native spinner's: a pause, then a steady beat.
const REPEAT_AFTER_MS = 400;
const REPEAT_EVERY_MS = 60;

/**
 * The up and down arrows at the right end of a number field. They are for the
 * pointer only: the keyboard has ArrowUp and ArrowDown in the field itself, and
 * the field already tells assistive technology that it is a spin button.
 */
export function StepArrows({ onStep }: Props) {
  const latest = useRef(onStep);
  latest.current = onStep;
  const timer = useRef<ReturnType<typeof setTimeout>>();

  const stop = () => clearTimeout(timer.current);
  useEffect(() => stop, []);

  const start = (direction: 1 | -1) => (event: PointerEvent) => {
    event.preventDefault(); // keeps the caret in the field
    stop();
    const repeat = () => {
      latest.current(direction);
      timer.current = setTimeout(repeat, REPEAT_EVERY_MS);
    };
    latest.current(direction);
    timer.current = setTimeout(repeat, REPEAT_AFTER_MS);
  };

  const arrow = (direction: 1 | -1) => (
    <button
      type="button"
      tabIndex={-1}
      class="step-arrow"
      onPointerDown={start(direction)}
      onPointerUp={stop}
      onPointerLeave={stop}
      onPointerCancel={stop}
    >
      <svg viewBox="0 0 8 5" aria-hidden="true">
        <path d={direction > 0 ? 'M0 5 4 0 8 5Z' : 'M0 0 4 5 8 0Z'} />
      </svg>
    </button>
  );

  return (
    <span class="step-arrows" aria-hidden="true">
      {arrow(1)}
      {arrow(-1)}
    </span>
  );
}
