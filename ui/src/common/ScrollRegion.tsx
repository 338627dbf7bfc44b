import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

interface Props {
  /** What the region holds, for its name while it scrolls ("Heads-up matrix"). */
  label: string;
  children: ComponentChildren;
}

interface View {
  /** Columns hidden to the left, and to the right. */
  before: boolean;
  after: boolean;
  /** The width of the pinned row labels, which the left cue stands beside. */
  pinned: number;
  /** The height of the visible rows, without the scroll bar. */
  height: number;
}

const still: View = { before: false, after: false, pinned: 0, height: 0 };

const sameView = (a: View, b: View) =>
  a.before === b.before && a.after === b.after && a.pinned === b.pinned && a.height === b.height;

/**
 * A container that scrolls sideways when its table is wider than the card. While it
 * does, it is a named stop of the keyboard, so the hidden columns can be reached
 * with the arrow keys, and a fade at each edge with hidden columns beyond it shows
 * that there is more (the left one beside the row labels, where they stay pinned);
 * while everything fits it is no stop at all.
 */
export function ScrollRegion({ label, children }: Props) {
  const box = useRef<HTMLDivElement>(null);
  const [view, setView] = useState(still);
  useLayoutEffect(() => {
    const el = box.current!;
    const measure = () => {
      const hidden = el.scrollWidth - el.clientWidth;
      const first = el.querySelector('tr > :first-child');
      const pinned =
        first && getComputedStyle(first).position === 'sticky'
          ? first.getBoundingClientRect().width
          : 0;
      // Half a pixel of slack: scroll positions come in fractions of a pixel.
      const next: View =
        hidden > 0
          ? {
              before: el.scrollLeft > 0.5,
              after: el.scrollLeft < hidden - 0.5,
              pinned,
              height: el.clientHeight,
            }
          : still;
      setView((shown) => (sameView(shown, next) ? shown : next));
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    if (el.firstElementChild) observer.observe(el.firstElementChild);
    el.addEventListener('scroll', measure, { passive: true });
    return () => {
      observer.disconnect();
      el.removeEventListener('scroll', measure);
    };
  }, []);
  const scrolls = view.before || view.after;
  return (
    <div class="scroll-frame">
      <div
        ref={box}
        class="table-scroll"
        {...(scrolls ? { tabIndex: 0, role: 'group', 'aria-label': label } : {})}
      >
        {children}
      </div>
      {view.before && (
        <span
          class="scroll-cue scroll-cue-before"
          style={{ left: `${view.pinned}px`, height: `${view.height}px` }}
        />
      )}
      {view.after && (
        <span class="scroll-cue scroll-cue-after" style={{ height: `${view.height}px` }} />
      )}
    </div>
  );
}
