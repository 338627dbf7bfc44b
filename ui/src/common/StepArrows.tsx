import { useEffect, useRef } from 'preact/hooks';

interface Props {
  /** `byMouse` tells a mouse's press from a finger's or a pen's. */
  onStep: (direction: 1 | -1, byMouse: boolean) => void;
}

// Held down, a mouse's arrow repeats like a native spinner's: a pause, then a steady beat.
const REPEAT_AFTER_MS = 400;
const REPEAT_EVERY_MS = 60;
// A finger that has moved this far since it came down is scrolling, not tapping.
const TAP_SLOP_PX = 10;

/**
 * The down and up arrows at the right end of a number field. They are for the
 * pointer only: the keyboard has ArrowUp and ArrowDown in the field itself, and
 * the field already tells assistive technology that it is a spin button.
 *
 * A mouse steps at the press and repeats while held, as a native spinner does.
 * A finger or pen steps once, when it lifts where it came down, and never
 * repeats: on a touch screen a finger often rests on a control before the page
 * is scrolled, and a touch that turns into a scroll (the browser then cancels
 * the pointer) or moves away changes nothing, however long it rested first.
 */
export function StepArrows({ onStep }: Props) {
  const latest = useRef(onStep);
  latest.current = onStep;
  const timer = useRef<ReturnType<typeof setTimeout>>();
  // Where a finger's press came down and the step it makes if it lifts there.
  const tap = useRef<{ x: number; y: number; step: () => void } | null>(null);

  const stop = () => {
    clearTimeout(timer.current);
    tap.current = null;
  };
  useEffect(() => stop, []);

  const press = (direction: 1 | -1) => (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault(); // keeps the caret in the field, and the focus where it was
    stop();
    const byMouse = event.pointerType === 'mouse';
    const step = () => latest.current(direction, byMouse);
    if (!byMouse) {
      tap.current = { x: event.clientX, y: event.clientY, step };
      return;
    }
    const repeat = () => {
      step();
      timer.current = setTimeout(repeat, REPEAT_EVERY_MS);
    };
    step();
    timer.current = setTimeout(repeat, REPEAT_AFTER_MS);
  };

  const move = (event: PointerEvent) => {
    const at = tap.current;
    if (at && Math.hypot(event.clientX - at.x, event.clientY - at.y) > TAP_SLOP_PX) stop();
  };

  const lift = () => {
    const step = tap.current?.step;
    stop();
    step?.();
  };

  const arrow = (direction: 1 | -1) => (
    <button
      type="button"
      tabIndex={-1}
      class={direction > 0 ? 'step-arrow step-up' : 'step-arrow step-down'}
      onPointerDown={press(direction)}
      onPointerMove={move}
      onPointerUp={lift}
      onPointerLeave={stop}
      onPointerCancel={stop}
      onContextMenu={(event) => event.preventDefault()}
    >
      <svg viewBox="0 0 8 5" aria-hidden="true">
        <path d={direction > 0 ? 'M0 5 4 0 8 5Z' : 'M0 0 4 5 8 0Z'} />
      </svg>
    </button>
  );

  return (
    <span class="step-arrows" aria-hidden="true">
      {arrow(-1)}
      {arrow(1)}
    </span>
  );
}
