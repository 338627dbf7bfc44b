// The page scrolls in a box of its own (#root), so that a notice bar can take its
// room below it. Browsers scroll a box by the keys only once focus is inside it:
// with nothing focused (a page just opened, no control touched yet) the scroll
// keys would move nothing. Then the box takes focus itself (it is focusable by
// script and by a click on bare page, and draws no ring) and is scrolled for that
// first key; the browser answers every key after it.

// How far a key moves the box from `top`, for a box `height` tall, as Chromium
// pages: seven eighths of the box, or all of it less 40 px where that is more.
function scrolledTo(key: string, shift: boolean, top: number, height: number, end: number) {
  const pageStep = Math.max(height * 0.875, height - 40);
  switch (key) {
    case 'ArrowDown':
      return top + 40;
    case 'ArrowUp':
      return top - 40;
    case 'PageDown':
      return top + pageStep;
    case 'PageUp':
      return top - pageStep;
    case ' ':
      return shift ? top - pageStep : top + pageStep;
    case 'Home':
      return 0;
    case 'End':
      return end;
    default:
      return null;
  }
}

export function keepKeyScrolling(box: HTMLElement) {
  box.tabIndex = -1;
  document.addEventListener('keydown', (event) => {
    const unfocused = event.target === document.body || event.target === document.documentElement;
    if (!unfocused || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const top = scrolledTo(
      event.key,
      event.shiftKey,
      box.scrollTop,
      box.clientHeight,
      box.scrollHeight,
    );
    if (top === null) return;
    event.preventDefault();
    box.focus({ preventScroll: true });
    box.scrollTo({ top });
  });
}
