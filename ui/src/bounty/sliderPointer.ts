import { clampToRange } from '../fields/reading';

// A finger crossing a slider on its way to scrolling the page must leave it
// alone, yet the browser's own slider jumps to a finger the moment it lands. So
// the slider lies under a hit area of the page's own, which takes every pointer:
// a mouse sets the slider at once and drags it, as the slider itself does; a
// finger or pen moves it only by a drag that is clearly sideways: once it has
// gone this far across, and more than twice as far across as up or down. A press
// that goes up or down first is a scroll for the rest of its way (the browser
// pans the page and cancels the pointer). The keyboard reaches the slider itself.
const SIDEWAYS_PX = 10;

// The handle's width as the stylesheet draws it (1rem): its centre runs from
// half of it inside one end of the track to half of it inside the other.
const HANDLE_REM = 1;

/** The slider's value under `x`, on its grid of steps, where the browser's slider puts it. */
function valueAt(slider: HTMLInputElement, x: number): number {
  const min = Number(slider.min);
  const max = Number(slider.max);
  const step = Number(slider.step);
  const handle = HANDLE_REM * parseFloat(getComputedStyle(slider).fontSize);
  const box = slider.getBoundingClientRect();
  const share = clampToRange((x - box.left - handle / 2) / (box.width - handle), 0, 1);
  return clampToRange(min + Math.round((share * (max - min)) / step) * step, min, max);
}

/**
 * Lets pointers on `hit` set `slider`; `onValue` is told the value under the
 * pointer at every move of a drag, as the slider's text. Returns the function
 * that lets go.
 */
export function pointerOnSlider(
  hit: HTMLElement,
  slider: HTMLInputElement,
  onValue: (text: string) => void,
) {
  let press: { id: number; x: number; y: number; dragging: boolean } | null = null;
  const drag = (event: PointerEvent) => {
    press!.dragging = true;
    hit.setPointerCapture(event.pointerId);
    slider.focus({ preventScroll: true });
    onValue(String(valueAt(slider, event.clientX)));
  };
  const down = (event: PointerEvent) => {
    if (slider.disabled || event.button !== 0) return;
    event.preventDefault(); // the focus goes to the slider, not to the hit area
    press = { id: event.pointerId, x: event.clientX, y: event.clientY, dragging: false };
    if (event.pointerType === 'mouse') drag(event);
  };
  const move = (event: PointerEvent) => {
    if (!press || event.pointerId !== press.id) return;
    if (press.dragging) {
      onValue(String(valueAt(slider, event.clientX)));
      return;
    }
    const across = Math.abs(event.clientX - press.x);
    const upOrDown = Math.abs(event.clientY - press.y);
    if (upOrDown >= SIDEWAYS_PX && upOrDown * 2 >= across) press = null;
    else if (across >= SIDEWAYS_PX && across > upOrDown * 2) drag(event);
  };
  const end = () => (press = null);
  const listeners = { pointerdown: down, pointermove: move, pointerup: end, pointercancel: end };
  for (const [type, listener] of Object.entries(listeners)) {
    hit.addEventListener(type, listener as EventListener);
  }
  return () => {
    for (const [type, listener] of Object.entries(listeners)) {
      hit.removeEventListener(type, listener as EventListener);
    }
  };
}
