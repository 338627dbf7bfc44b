import { render } from 'preact';
import { act } from 'preact/test-utils';
import { expect } from 'vitest';
import { CalculatorApp } from '../app/CalculatorApp';

// Drives the calculator in a unit test as a user would, through its labelled
// controls. One calculator is mounted at a time.

let root: HTMLElement;

/** Draws a fresh calculator into a container of its own and returns the container. */
export function mountCalculator(): HTMLElement {
  root = document.createElement('div');
  document.body.append(root);
  act(() => render(<CalculatorApp />, root));
  return root;
}

export function unmountCalculator() {
  act(() => render(null, root));
  root.remove();
}

// A button's name: its label where it has one, else its text.
const nameOf = (b: HTMLButtonElement) => b.getAttribute('aria-label') ?? b.textContent ?? '';

const buttonsIn = (scope: ParentNode, name: string | RegExp) =>
  [...scope.querySelectorAll('button')].filter((b) =>
    typeof name === 'string' ? nameOf(b) === name : name.test(nameOf(b)),
  );

/** The card or group labelled by the element reading `name`, such as its heading. */
export const section = (name: string) => {
  const label = [...root.querySelectorAll('[id]')].find((el) => el.textContent === name);
  return root.querySelector<HTMLElement>(`[aria-labelledby="${label!.id}"]`)!;
};

/** Clicks the one button of that name within `scope`. */
export const click = (name: string | RegExp, scope: ParentNode = root) =>
  act(() => {
    const found = buttonsIn(scope, name);
    expect(found).toHaveLength(1);
    found[0].click();
  });

export const labelled = <T extends HTMLElement>(label: string) => {
  const target = [...root.querySelectorAll('label')].find((l) => l.textContent === label);
  return root.querySelector(`#${target!.htmlFor}`) as T;
};

/** Types `text` into the labelled field (or moves the labelled slider to it). */
export const edit = (label: string, text: string) =>
  act(() => {
    const input = labelled<HTMLInputElement>(label);
    input.value = text;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });

/** Leaves the labelled field, as a click elsewhere does. */
export const leave = (label: string) =>
  act(() => {
    labelled<HTMLInputElement>(label).dispatchEvent(new Event('blur'));
  });

export const choosePreset = (name: string) =>
  act(() => {
    const select = labelled<HTMLSelectElement>('Preset');
    select.value = name;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });

/** Ctrl+Z, on the page outside any field unless `target` is given. */
export const ctrlZ = (target: Element = document.body) =>
  act(() => {
    target.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true }),
    );
  });
