-- Where a clip's captions go: a centred area near the bottom of the picture.
Text = {
    Font = "font02.fnt",
    TextArea = { 112, 620, 912, 690 },
    HAlign = "center", VAlign = "center",
    Colour = { 1, 1, 1, 0 },
}
