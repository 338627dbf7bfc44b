import { useEffect, useRef } from 'preact/hooks';

interface Props {
  /** `byMouse` tells a mouse's press from a finger's or a pen's. */
  onStep: (direction: 1 | -1, byMouse: boolean) => void;
}

// Held down, an arrow repeats like a native spinner's: a pause, then a steady beat.
const REPEAT_AFTER_MS = 400;
const REPEAT_EVERY_MS = 60;

/**
 * The down and up arrows at the right end of a number field. They are for the
 * pointer only: the keyboard has ArrowUp and ArrowDown in the field itself, and
 * the field already tells assistive technology that it is a spin button.
 *
 * A mouse steps at the press, as a native spinner does. A finger steps when it
 * lifts, so a swipe that starts on an arrow scrolls the page (the browser then
 * cancels the pointer) and changes nothing; held still, it repeats as the mouse does.
 */
export function StepArrows({ onStep }: Props) {
  const latest = useRef(onStep);
  latest.current = onStep;
  const timer = useRef<ReturnType<typeof setTimeout>>();
  // The step a finger's press will make when it lifts, until the press starts repeating.
  const onLift = useRef<(() => void) | null>(null);

  const stop = () => {
    clearTimeout(timer.current);
    onLift.current = null;
  };
  useEffect(() => stop, []);

  const press = (direction: 1 | -1) => (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault(); // keeps the caret in the field, and the focus where it was
    stop();
    const byMouse = event.pointerType === 'mouse';
    const step = () => latest.current(direction, byMouse);
    const repeat = () => {
      onLift.current = null;
      step();
      timer.current = setTimeout(repeat, REPEAT_EVERY_MS);
    };
    if (byMouse) step();
    else onLift.current = step;
    timer.current = setTimeout(repeat, REPEAT_AFTER_MS);
  };

  const lift = () => {
    const step = onLift.current;
    stop();
    step?.();
  };

  const arrow = (direction: 1 | -1) => (
    <button
      type="button"
      tabIndex={-1}
      class={direction > 0 ? 'step-arrow step-up' : 'step-arrow step-down'}
      onPointerDown={press(direction)}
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
