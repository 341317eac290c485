# Deliveries per second against the number of clients, one panel per window.
# gnuplot -e "data='relay.tsv'; out='relay.png'" throughput.gp
# data: relay, N, W, deliveries/s, ... (tab-separated, '#' comments)
set terminal pngcairo size 1100,460 font "sans,10"
set output out
set datafile separator "\t"
set key bottom right
set grid
set logscale y
set format y "%.0s%c"
set xlabel "clients N"
set ylabel "deliveries per second"
set xtics ("1" 1, "2" 2, "5" 5, "10" 10)
set xrange [0.5:10.5]
array relays[6] = ["kovalt", "ncat+nodelay", "ngircd+nodelay", "ncat", "ngircd", "kovalt+tls"]
array titles[6] = ["Kovalt", "ncat --broker, TCP\\_NODELAY", "ngircd, TCP\\_NODELAY", \
                   "ncat --broker, stock", "ngircd, stock", "Kovalt, TLS 1.3"]
set multiplot layout 1,2
do for [w in "1 8"] {
    set title sprintf("window W = %s", w)
    plot for [i=1:6] sprintf("< awk -F'\\t' '$1 == \"%s\" && $3 == %s' %s", relays[i], w, data) \
        using 2:4 with linespoints lw 2 pt 7 title titles[i]
}
unset multiplot
