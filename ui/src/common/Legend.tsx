/** Explanations under a table: each line a bold term followed by its explanation. */
export function Legend({ entries }: { entries: readonly (readonly [string, string])[] }) {
  return (
    <div class="legend">
      {entries.map(([term, explanation]) => (
        <p key={term}>
          <strong class="weight-bold legend-term">{term}</strong>
          {explanation}
        </p>
      ))}
    </div>
  );
}
