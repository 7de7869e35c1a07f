// The open box as the tests see it, an expression both drivers evaluate in
// the page: null without an open dialog, otherwise its role, names, texts,
// icon, buttons, whether OK has the focus and how high it is (CSS pixels).
(() => {
    const dialog = document.querySelector('dialog[open]');
    if (!dialog)
        return null;
    const textOf = element => (element ? element.textContent.trim() : null);
    const buttons = [...dialog.querySelectorAll('button')];
    const icon = dialog.querySelector('.icon');
    return {
        modal: dialog.matches(':modal'),
        role: dialog.getAttribute('role'),
        labelled: textOf(document.getElementById(dialog.getAttribute('aria-labelledby'))),
        described: textOf(document.getElementById(dialog.getAttribute('aria-describedby'))),
        caption: textOf(dialog.querySelector('.caption')),
        text: textOf(dialog.querySelector('.text')),
        icon: ['warning', 'stop'].filter(c => icon && icon.classList.contains(c)).join(' '),
        buttons: buttons.map(b => b.textContent.trim()).join(','),
        focused: buttons.length === 1 && document.activeElement === buttons[0],
        buttonHeight: buttons.length ? buttons[0].getBoundingClientRect().height : 0,
    };
})()
