#!/usr/bin/perl
# Renders the skin pictures from their SVG sources.
#   render-skin.pl MANIFEST SVGDIR OUTDIR WORKDIR [PERCENT]
#
# PERCENT (100 when not given) renders the set for a display scale: each picture's vector source
# at its W x H layout size times the scale, rounded up, so that the picture covers every control
# the layout's size scales to.
# The manifest names every picture: "OUTPUT TEMPLATE KEY=VALUE ... +STYLE ...", OUTPUT relative
# to OUTDIR. "style NAME KEY=VALUE ..." lines name parameter sets that "+NAME" pulls in; later
# values win; lines starting with "#" are comments. A template's @KEY@ placeholders take the
# values; W and H (pixels) are required, and W1, H1 (size less one), W2, H2 (less two), CX, CY
# (half size) are derived. A value "glyph:NAME" inlines svg/glyphs/NAME.svg, whose own
# placeholders are filled the same way.
#
# PNG pictures come out as 8-bit RGBA (the controls blend them with their alpha); a JPG is
# flattened (the window background); a BMP is a shape mask: black inside, white outside,
# nothing in between, uncompressed 24-bit.
use strict;
use warnings;
use File::Basename qw(dirname);
use File::Path qw(make_path);

my ($manifest, $svgdir, $outdir, $work, $percent) = @ARGV;
die "usage: render-skin.pl MANIFEST SVGDIR OUTDIR WORKDIR [PERCENT]\n" unless defined $work;
$percent //= 100;
die "render-skin: no scale of $percent %\n" unless $percent =~ /^\d+$/ && $percent >= 100;
sub scaled { my ($length) = @_; return int(($length * $percent + 99) / 100); }

sub slurp {
    my ($path) = @_;
    open my $fh, '<', $path or die "render-skin: $path: $!\n";
    local $/;
    return <$fh>;
}

my (%styles, @jobs);
open my $mf, '<', $manifest or die "render-skin: $manifest: $!\n";
while (my $line = <$mf>) {
    next if $line =~ /^\s*#/;
    my @tokens = split ' ', $line;
    next unless @tokens;
    my %params;
    my $style = $tokens[0] eq 'style' ? do { shift @tokens; shift @tokens } : undef;
    my ($out, $template) = defined $style ? () : splice(@tokens, 0, 2);
    for my $token (@tokens) {
        if ($token =~ /^\+(.+)$/) {
            die "render-skin: line $.: no style $1\n" unless $styles{$1};
            %params = (%params, %{ $styles{$1} });
        } elsif ($token =~ /^([A-Z][A-Z0-9_]*)=(.*)$/) {
            $params{$1} = $2;
        } else {
            die "render-skin: line $.: cannot read '$token'\n";
        }
    }
    if (defined $style) {
        $styles{$style} = \%params;
    } else {
        die "render-skin: line $.: $out needs W and H\n" unless $params{W} && $params{H};
        push @jobs, [$out, $template, \%params];
    }
}
close $mf;

sub fill {
    my ($text, $params, $what) = @_;
    for (my $depth = 0; $text =~ /\@([A-Z][A-Z0-9_]*)\@/ && $depth < 4; ++$depth) {
        $text =~ s{\@([A-Z][A-Z0-9_]*)\@}{
            my $value = $params->{$1};
            die "render-skin: $what: no value for \@$1\@\n" unless defined $value;
            $value =~ /^glyph:(.+)$/ ? slurp("$svgdir/glyphs/$1.svg") : $value;
        }ge;
    }
    die "render-skin: $what: placeholders left\n" if $text =~ /\@[A-Z][A-Z0-9_]*\@/;
    return $text;
}

make_path($work);
my (@pngs, @flatten);
for my $job (@jobs) {
    my ($out, $template, $given) = @$job;
    my %params = %$given;
    $params{W1} = $params{W} - 1;
    $params{H1} = $params{H} - 1;
    $params{W2} = $params{W} - 2;
    $params{H2} = $params{H} - 2;
    $params{CX} = $params{W} / 2;
    $params{CY} = $params{H} / 2;
    my $svg = fill(slurp("$svgdir/$template"), \%params, $out);
    (my $flat = $out) =~ s{/}{_}g;
    my $svgfile = "$work/$flat.svg";
    open my $fh, '>', $svgfile or die "render-skin: $svgfile: $!\n";
    print $fh $svg;
    close $fh;
    my $target = "$outdir/$out";
    make_path(dirname($target));
    my $png = $out =~ /\.png$/i ? $target : "$work/$flat.png";
    system('rsvg-convert', '-w', scaled($params{W}), '-h', scaled($params{H}), '-f', 'png', '-o',
           $png, $svgfile) == 0
        or die "render-skin: rsvg-convert failed on $out\n";
    if ($out =~ /\.png$/i) {
        push @pngs, $png;
    } elsif ($out =~ /\.jpe?g$/i) {
        system('convert', $png, '-background', $params{MATTE} // 'black', '-flatten',
               '-sampling-factor', '1x1', '-quality', '94', '-strip', $target) == 0
            or die "render-skin: convert failed on $out\n";
    } elsif ($out =~ /\.bmp$/i) {
        system('convert', $png, '-background', 'white', '-flatten', '-colorspace', 'Gray',
               '-threshold', '50%', '-type', 'TrueColor', "BMP3:$target") == 0
            or die "render-skin: convert failed on $out\n";
    } else {
        die "render-skin: $out: PNG, JPG or BMP only\n";
    }
}
# The renderer leaves opaque pictures RGB; the controls want every one with alpha. One call for
# all of them, without time stamps, so an unchanged source gives the same bytes.
if (@pngs) {
    system('mogrify', '-define', 'png:format=png32', '-define', 'png:exclude-chunk=date,time',
           @pngs) == 0
        or die "render-skin: mogrify failed\n";
}
