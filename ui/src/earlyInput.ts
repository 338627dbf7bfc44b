/**
 * What the user does to the calculator's first state before the app has taken it
 * over. That state is drawn inert, so clicks and keys reach only the document; they
 * are kept here, in order, and played on the taken-over page, where each click
 * lands on what was under the pointer when it was made and each key goes to the
 * control those clicks focused.
 */

type Kept =
  | { click: [x: number, y: number] }
  | { key: string; shift: boolean; ctrl: boolean; alt: boolean; meta: boolean };

const focusable = 'input, select, textarea, button, [tabindex]';

function isTextField(el: Element | null): el is HTMLInputElement | HTMLTextAreaElement {
  return (
    el instanceof HTMLTextAreaElement ||
    (el instanceof HTMLInputElement && ['text', 'search', ''].includes(el.type))
  );
}

/** The next (or previous) control the Tab key reaches from the focused one. */
function tabFrom(active: Element | null, backwards: boolean): HTMLElement | undefined {
  const controls = [...document.querySelectorAll<HTMLElement>(focusable)].filter(
    (el) => el.tabIndex >= 0 && !el.matches(':disabled') && el.getClientRects().length > 0,
  );
  const at = active instanceof HTMLElement ? controls.indexOf(active) : -1;
  if (at < 0) return backwards ? controls.at(-1) : controls[0];
  return controls[at + (backwards ? -1 : 1)];
}

function playClick(target: Element | null) {
  if (!(target instanceof HTMLElement)) return;
  const control = target.closest<HTMLElement>(focusable) ?? target;
  // Focused as a pointer focuses it: no focus ring (an option the type lacks).
  control.focus({ focusVisible: false } as FocusOptions);
  // A click into a field leaves the caret after its text.
  if (isTextField(control)) control.setSelectionRange(control.value.length, control.value.length);
  target.click();
}

function playKey(k: Extract<Kept, { key: string }>) {
  const active = document.activeElement;
  const plain = !k.ctrl && !k.alt && !k.meta;
  if (isTextField(active) && plain && k.key.length === 1) {
    document.execCommand('insertText', false, k.key);
  } else if (isTextField(active) && plain && k.key === 'Backspace') {
    document.execCommand('delete');
  } else if (isTextField(active) && plain && k.key === 'Delete') {
    document.execCommand('forwardDelete');
  } else if (isTextField(active) && k.ctrl && k.key.toLowerCase() === 'a') {
    active.select();
  } else if (plain && k.key === 'Tab') {
    tabFrom(active, k.shift)?.focus();
  } else if (plain && active instanceof HTMLButtonElement && (k.key === ' ' || k.key === 'Enter')) {
    active.click();
  } else if (active instanceof HTMLElement) {
    // Arrows, Enter and the like: the page's own key handlers answer them.
    const { key, shift: shiftKey, ctrl: ctrlKey, alt: altKey, meta: metaKey } = k;
    active.dispatchEvent(
      new KeyboardEvent('keydown', { key, shiftKey, ctrlKey, altKey, metaKey, bubbles: true }),
    );
  }
}

/**
 * Starts keeping clicks and keys. Returns the function that stops keeping them and
 * plays them, once the app has taken the first state over and it is inert no more
 * (or, told not to play, drops them).
 */
export function keepEarlyInput(): (play?: boolean) => Promise<void> {
  const kept: Kept[] = [];
  const onClick = (e: MouseEvent) => kept.push({ click: [e.pageX, e.pageY] });
  const onKey = (e: KeyboardEvent) => {
    if (e.isComposing || ['Shift', 'Control', 'Alt', 'Meta'].includes(e.key)) return;
    // Tab would move the focus out of the page meanwhile.
    if (e.key === 'Tab') e.preventDefault();
    kept.push({ key: e.key, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey });
  };
  addEventListener('click', onClick, true);
  addEventListener('keydown', onKey, true);

  return async (play = true) => {
    removeEventListener('click', onClick, true);
    removeEventListener('keydown', onKey, true);
    if (!play) return;
    // The page is laid out as the user saw it until the first played input
    // changes it, so every click finds its control first.
    const targets = kept.map((k) =>
      'click' in k ? document.elementFromPoint(k.click[0] - scrollX, k.click[1] - scrollY) : null,
    );
    for (const [i, k] of kept.entries()) {
      if ('click' in k) playClick(targets[i]);
      else playKey(k);
      // The app draws what each input changed before the next is played.
      await new Promise((drawn) => setTimeout(drawn));
    }
  };
}
