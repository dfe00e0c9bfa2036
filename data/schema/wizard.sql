-- What the wizards' transfers last wrote into the page boxes: one row per box (page table, copy,
-- column) with the figure written. A box that still holds that figure is the wizard's own and is
-- replaced without asking; any other figure in it was typed and is only replaced on the user's yes.
-- COPY is 0 for a page table without copies.
CREATE TABLE WIZ_WRITTEN (
    PERSONNO LONG,
    PAGE TEXT(10),
    COPY SHORT,
    BOX TEXT(40),
    FIGURE TEXT(255)
);
CREATE INDEX PERSONNO ON WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX);
