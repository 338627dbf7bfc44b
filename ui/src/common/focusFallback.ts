import { useEffect, useLayoutEffect, useRef, type MutableRef } from 'preact/hooks';

/**
 * Keeps keyboard focus in a part of the panel when the focused control goes away.
 * A control that is removed or disabled while focused drops the focus to the page
 * body, which leaves a keyboard or screen-reader user at the top of the page; the
 * focus goes to `fallback` instead, a control of the same part that stays (the
 * tile of a step button, the section of a RESET).
 *
 * Returns the ref for the part's outermost element and the ref for the fallback.
 */
export function useFocusFallback<Fallback extends HTMLElement>(): [
  MutableRef<HTMLDivElement | null>,
  MutableRef<Fallback | null>,
] {
  const part = useRef<HTMLDivElement | null>(null);
  const fallback = useRef<Fallback | null>(null);
  // The control of this part that had the focus last, while it may still have it.
  const focused = useRef<HTMLElement | null>(null);

  useEffect(() => {
    const el = part.current!;
    const onFocusIn = (e: FocusEvent) => (focused.current = e.target as HTMLElement);
    // Focus moving to another control is the user's choice: nothing to mend.
    const onFocusOut = (e: FocusEvent) => {
      if (e.relatedTarget) focused.current = null;
    };
    el.addEventListener('focusin', onFocusIn);
    el.addEventListener('focusout', onFocusOut);
    return () => {
      el.removeEventListener('focusin', onFocusIn);
      el.removeEventListener('focusout', onFocusOut);
    };
  }, []);

  // After every redraw of the part: was its focused control taken away?
  useLayoutEffect(() => {
    const control = focused.current;
    if (!control || control === fallback.current) return;
    const active = document.activeElement;
    if (active !== control && active !== document.body && active !== null) return;
    const gone = !control.isConnected || (control as HTMLButtonElement).disabled;
    if (!gone) return;
    focused.current = null;
    fallback.current?.focus();
  });

  return [part, fallback];
}
