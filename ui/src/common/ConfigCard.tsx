import type { ComponentChildren } from 'preact';

/** The card of a mode's configuration panel: its heading, then the controls one below the other. */
export function ConfigCard({ children }: { children: ComponentChildren }) {
  return (
    <section class="card config-panel" aria-labelledby="configuration-heading">
      <h2 id="configuration-heading" class="card-heading">
        Configuration
      </h2>
      {children}
    </section>
  );
}
