import { render, type ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

export interface NoticeAction {
  label: string;
  onClick: () => void;
}

interface Props {
  /** Whether the bar is on show; its live region stays in place while hidden, so what it says is read out. */
  shown: boolean;
  message: ComponentChildren;
  actions: NoticeAction[];
}

// Every bar of the page stands in one strip along the bottom edge of the window,
// one above the other, below the box the page scrolls in: the page gives up the
// strip's height, so no bar ever lies over a tile or a figure.
const STRIP_ID = 'notice-bars';

function strip(): HTMLElement {
  let el = document.getElementById(STRIP_ID);
  if (el) return el;
  el = document.createElement('div');
  el.id = STRIP_ID;
  el.className = 'notice-bars';
  document.body.append(el);
  return el;
}

// Only the message is a polite live region, read out as its sentence when it comes;
// the buttons stand beside it and are reached and read as buttons, not as more words.
// The page's own status line stays the only one with that role.
function Bar({ shown, message, actions }: Props) {
  return (
    <div class={shown ? 'notice-bar' : undefined}>
      <p aria-live="polite" aria-atomic="true">
        {shown ? message : null}
      </p>
      {shown && (
        <div class="notice-bar-actions">
          {actions.map(({ label, onClick }) => (
            <button key={label} type="button" class="small-button" onClick={onClick}>
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

/**
 * A slim bar at the bottom edge of the window, in the page's tokens, telling the
 * user something and offering what can be done about it. It is drawn beside the
 * page, not inside it: showing it moves nothing on the page, which only scrolls
 * in a box that is the bar's height shorter.
 */
export function NoticeBar(props: Props) {
  const slot = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    const el = document.createElement('div');
    strip().append(el);
    slot.current = el;
    return () => {
      render(null, el);
      el.remove();
      slot.current = null;
    };
  }, []);
  useLayoutEffect(() => {
    if (slot.current) render(<Bar {...props} />, slot.current);
  });
  return null;
}
