export interface SummaryFigure {
  label: string;
  value: string;
}

/** The active mode's summary figures, each a label followed by its value. */
export function SummaryBlock({ figures }: { figures: readonly SummaryFigure[] }) {
  return (
    <dl class="summary-block">
      {figures.map((f) => (
        <div key={f.label} class="summary-figure">
          <dt class="summary-label">{f.label}</dt>
          <dd class="summary-value">{f.value}</dd>
        </div>
      ))}
    </dl>
  );
}
