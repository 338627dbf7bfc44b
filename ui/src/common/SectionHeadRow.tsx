interface Props {
  id?: string;
  title: string;
  /** The RESET at the row's right: its spoken name and action; absent while it is not shown. */
  reset?: { name: string; onClick: () => void };
}

/**
 * The first row of a panel section: its title at the left and a small RESET at the
 * right. The row keeps the button's height when the button is not shown, so what
 * stands below does not move when it comes or goes.
 */
export function SectionHeadRow({ id, title, reset }: Props) {
  return (
    <div class="split-row player-state-row">
      <span id={id} class="text-sm text-gray-400">
        {title}
      </span>
      {reset && (
        <button type="button" class="small-button" aria-label={reset.name} onClick={reset.onClick}>
          RESET
        </button>
      )}
    </div>
  );
}
