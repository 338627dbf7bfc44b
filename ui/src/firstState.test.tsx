// @vitest-environment happy-dom
import { hydrate, render } from 'preact';
import { act } from 'preact/test-utils';
import { expect, it } from 'vitest';
import { CalculatorApp } from './app/CalculatorApp';
import { firstStateMarkup } from './firstState';

// What the user sees of a drawn calculator. Markup carries a field's value, a
// chosen option and the spell-check switch as attributes where a fresh draw sets
// them as properties, so those are read as properties.
function seen(root: HTMLElement) {
  const copy = root.cloneNode(true) as HTMLElement;
  for (const el of copy.querySelectorAll('[value], [selected], [spellcheck]'))
    for (const name of ['value', 'selected', 'spellcheck']) el.removeAttribute(name);
  const fields = [...root.querySelectorAll<HTMLInputElement | HTMLSelectElement>('input, select')];
  return { markup: copy.innerHTML, values: fields.map((f) => [f.id, f.value]) };
}

it('the built first state is what the page draws, and the page takes it over', () => {
  const built = document.createElement('div');
  built.innerHTML = firstStateMarkup();
  document.body.append(built);
  act(() => hydrate(<CalculatorApp />, built));
  const drawn = document.createElement('div');
  act(() => render(<CalculatorApp />, drawn));
  expect(seen(built)).toEqual(seen(drawn));

  const mode = [...built.querySelectorAll('button')].find((b) => b.textContent === 'Progressive');
  act(() => mode!.click());
  expect(built.querySelector('.app-subtitle')!.textContent).toBe('Progressive Standup Calculator');
  act(() => render(null, built));
  built.remove();
});
