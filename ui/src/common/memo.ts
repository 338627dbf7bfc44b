import { Component, h, type FunctionComponent } from 'preact';

/**
 * The component `render`, drawn again only when one of its props is replaced
 * (compared with ===): the page's records are replaced, never changed in place,
 * so props that are the same objects hold the same values. Preact's own memo
 * lives in preact/compat, whose import also renames event props on every element
 * of the page (onBlur listens for focusout); this is its core part alone.
 */
export function memo<Props extends object>(render: FunctionComponent<Props>) {
  return class Memo extends Component<Props> {
    static displayName = `Memo(${render.name})`;

    shouldComponentUpdate(next: Props) {
      const [now, then] = [this.props as Record<string, unknown>, next as Record<string, unknown>];
      const keys = new Set([...Object.keys(now), ...Object.keys(then)]);
      return [...keys].some((k) => now[k] !== then[k]);
    }

    render(props: Props) {
      return h(render, props);
    }
  };
}
